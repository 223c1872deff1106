#pragma once

#include "platform/InputTrust.h"

namespace talqo {

class X11Connection;

// Trusted when an X display is open and it offers the XTEST extension.
class X11InputTrust final : public InputTrust {
public:
    explicit X11InputTrust(const X11Connection& connection);
    bool isTrusted() const override;

private:
    const X11Connection& m_connection;
};

} // namespace talqo
