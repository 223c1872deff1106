#pragma once

#include <cassert>

namespace talqo {

// The process-wide instance of a port. main() installs the platform's
// implementations, a test installs fakes; the logic only asks for them.
template <class Port>
Port*& installedSlot()
{
    static Port* instance = nullptr;
    return instance;
}

// The installed instance; installing one before use is the caller's duty.
template <class Port>
Port& installed()
{
    Port* port = installedSlot<Port>();
    assert(port && "port used before it was installed");
    return *port;
}

// Installs an instance for the lifetime of this guard, then restores the previous one.
template <class Port>
class Install {
public:
    explicit Install(Port& port)
        : m_previous(installedSlot<Port>())
    {
        installedSlot<Port>() = &port;
    }
    ~Install() { installedSlot<Port>() = m_previous; }
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

private:
    Port* m_previous;
};

} // namespace talqo
