#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/trace.h"

// The run model: a trace read once into the operations that a person reads, for every view.
namespace sim
{

// A native call as read back from a trace: the init, its pushes and its call.
struct NativeCallRecord
{
    std::uint64_t timeMs;
    std::uint64_t hash;
    std::vector<hostOp::NativePush> pushes;
    std::uint64_t result;
};

// A host operation as a person reads it: a native call folded from its init, pushes and call;
// any other single operation; or a breach of the host's calling protocol.
struct Operation
{
    std::uint64_t timeMs;
    const HostEvent* event;               // the single operation, or the call's nativeCall
    std::optional<NativeCallRecord> call; // for a native call
    std::string breach;                   // for a breach
};

// A run read once: the host's events and the operations folded from them, which the views (the
// timeline, the story and its picture, the verdict on the plug-in) only format. The operations
// point into the events, which must outlive it: a long run has millions.
class RunModel
{
  public:
    explicit RunModel(const std::vector<HostEvent>& events);
    RunModel(const RunModel&) = delete;
    RunModel& operator=(const RunModel&) = delete;

    const std::vector<HostEvent>& events() const { return events_; }
    const std::vector<Operation>& operations() const { return operations_; }
    // The handle the loader gave the plug-in; 0 before the load.
    std::uint64_t pluginModule() const { return pluginModule_; }
    // When the run ended, in game time.
    std::uint64_t endMs() const { return events_.empty() ? 0 : events_.back().timeMs; }

  private:
    const std::vector<HostEvent>& events_;
    std::vector<Operation> operations_;
    std::uint64_t pluginModule_ = 0;
};

} // namespace sim
