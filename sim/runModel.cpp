/*
 * Folds the host's flat event list into operations in one pass. A native call spans several
 * events, so an open record gathers the init and its pushes until the call event closes it and
 * makes one operation of it. Events out of that order become breaches, and a stray event inside an
 * open call yields its breach first and then its ordinary operation.
 */
#include "sim/runModel.h"

#include "common/numberText.h"

namespace sim
{

using common::hex;

RunModel::RunModel(const std::vector<HostEvent>& events) : events_(events)
{
    std::optional<NativeCallRecord> open;
    for (const HostEvent& event : events_)
    {
        // The plug-in registers while it loads, before the loader knows its handle.
        if (const auto* load = event.as<hostOp::Load>())
        {
            pluginModule_ = load->module;
        }
        const auto breach = [&](const std::string& what) {
            operations_.push_back({event.timeMs, &event, std::nullopt, what});
        };
        const bool callStep = event.as<hostOp::NativeInit>() || event.as<hostOp::NativePush>() ||
                              event.as<hostOp::NativeCall>();
        // End is exempt, so a run that stops halfway through a call isn't a breach for that alone.
        if (open && !callStep && !event.as<hostOp::End>())
        {
            breach(std::string(opName(event)) + " inside a native call");
        }
        if (const auto* init = event.as<hostOp::NativeInit>())
        {
            if (open)
            {
                breach("nativeInit inside a native call");
            }
            // An init inside an open call replaces the record, and the pushes gathered so far are
            // dropped.
            open = NativeCallRecord{event.timeMs, init->hash, {}, 0};
        }
        else if (const auto* push = event.as<hostOp::NativePush>())
        {
            if (open)
            {
                open->pushes.push_back(*push);
            }
            else
            {
                breach("nativePush64(" + hex(push->slot, 16) + ") outside a native call");
            }
        }
        else if (const auto* call = event.as<hostOp::NativeCall>())
        {
            if (open)
            {
                open->result = call->result;
                operations_.push_back({open->timeMs, &event, std::move(open), ""});
                // A moved-from optional still holds a value; without the reset the next init would
                // count as nested.
                open.reset();
            }
            else
            {
                breach("nativeCall without nativeInit");
            }
        }
        else if (const auto* end = event.as<hostOp::End>())
        {
            if (end->misbehaved)
            {
                breach(end->reason);
            }
        }
        else
        {
            operations_.push_back({event.timeMs, &event, std::nullopt, ""});
        }
    }
}

} // namespace sim
