/*
 * Reads the borrowed connection's state afresh on each call, testing the display before XTEST.
 */
#include "platform/linux/x11/X11InputTrust.h"

#include "platform/linux/x11/X11Connection.h"

namespace talqo {

X11InputTrust::X11InputTrust(const X11Connection& connection)
    : m_connection(connection)
{
}

bool X11InputTrust::isTrusted() const
{
    return m_connection.display() && m_connection.hasXTest();
}

} // namespace talqo
