#include "platform/linux/SessionPorts.h"

#include "platform/Environment.h"
#include "platform/linux/qt/QtClipboard.h"
#include "platform/linux/wayland/WaylandInputTrust.h"
#include "platform/linux/wayland/WlClipboard.h"
#include "platform/linux/wayland/WtypeSyntheticInput.h"
#include "platform/linux/x11/X11InputTrust.h"
#include "platform/linux/x11/XTestSyntheticInput.h"

namespace talqo {
namespace {

std::unique_ptr<InputTrust> inputTrustFor(const SessionPlan& plan, const X11Connection& x11)
{
    if (plan.keys == KeyInjection::xtest)
        return std::make_unique<X11InputTrust>(x11);
    return std::make_unique<WaylandInputTrust>(plan.keys == KeyInjection::wtype);
}

std::unique_ptr<SyntheticInput> syntheticInputFor(const SessionPlan& plan, X11Connection& x11)
{
    if (plan.keys == KeyInjection::xtest)
        return std::make_unique<XTestSyntheticInput>(x11);
    // Which window has the focus is asked of sway where it runs; elsewhere it
    // is unknown and the paste keys are the common ones.
    return std::make_unique<WtypeSyntheticInput>(Environment::value("SWAYSOCK"));
}

std::unique_ptr<Clipboard> clipboardFor(const SessionPlan& plan)
{
    if (plan.clipboard == ClipboardAccess::wlClipboard)
        return std::make_unique<WlClipboard>();
    return std::make_unique<QtClipboard>();
}

} // namespace

SessionPorts SessionPorts::forPlan(const SessionPlan& plan, X11Connection& x11)
{
    return SessionPorts { inputTrustFor(plan, x11), syntheticInputFor(plan, x11), clipboardFor(plan) };
}

} // namespace talqo
