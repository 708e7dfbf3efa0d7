/*
 * Runs the plug-in in a forked child and learns what it did only through a pipe, so a crash there
 * does not take the caller down. The child makes its HostSession the active host, loads the
 * library, passes the notifications and starts the script; the session's end handler then writes
 * the events as JSON lines and exits. The parent reads to the end of the pipe, waits for the
 * child, parses the trace and names what went wrong.
 */
#include "sim/linux/nativeRunner.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/childProcess.h"
#include "sim/hostSession.h"
#include "sim/render.h"

namespace sim
{

namespace
{

using DllMainFunction = int (*)(void*, unsigned, void*);

void writeAll(int fd, std::string_view text)
{
    // A pipe may take only part of the text, so each pass offers what is left.
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
        {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

[[noreturn]] void finishChild(const HostSession& session, int fd)
{
    writeJsonLines(session.events(), [fd](std::string_view block) { writeAll(fd, block); });
    // Leaves without running the exit handlers and static destructors that the child has from its
    // parent and the plug-in.
    _exit(0);
}

[[noreturn]] void runChild(const std::string& pluginPath, const Scenario& scenario,
                           const std::vector<unsigned>& laterNotifications, int fd)
{
    // The handler runs only once the session exists: when the run ends.
    HostSession session(scenario, [&session, fd] { finishChild(session, fd); });
    // Comes before the load, since static initialisers may already call the host.
    setActiveHost(&session);

    // A fresh load in a fresh process: static initialisation runs here, flags start over.
    void* module = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        session.fail(std::string("cannot load the plug-in: ") + dlerror());
    }
    session.recordLoad(reinterpret_cast<std::uint64_t>(module));
    auto dllMain = reinterpret_cast<DllMainFunction>(dlsym(module, "DllMain"));
    if (dllMain == nullptr)
    {
        session.fail("the plug-in has no DllMain");
    }
    session.recordNotify(1, dllMain(module, 1, nullptr));
    for (unsigned reason : laterNotifications)
    {
        session.recordNotify(reason, dllMain(module, reason, nullptr));
    }
    if (session.registeredScript() == nullptr)
    {
        session.fail("the plug-in registered no script");
    }
    session.registeredScript()();
    session.fail("the script returned");
}

} // namespace

NativeRun runNatively(const std::string& pluginPath, const Scenario& scenario,
                      const std::vector<unsigned>& laterNotifications)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        return {{}, std::string("pipe: ") + std::strerror(errno)};
    }
    const pid_t child = common::startChild(
        [&]
        {
            close(fds[0]);
            runChild(pluginPath, scenario, laterNotifications, fds[1]);
        });
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return {{}, std::string("fork: ") + std::strerror(errno)};
    }
    // While the parent holds a write end too, the reads below would never see the end of the pipe.
    close(fds[1]);
    std::string output;
    char buffer[65536];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;)
    {
        // An interrupted read gives -1; it adds no bytes and is tried again.
        if (got < 0 && errno != EINTR)
        {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    close(fds[0]);
    // Waiting before the pipe is drained could hang: a child with a long trace blocks in write.
    const common::ChildEnd end = common::waitForChild(child);

    NativeRun run{parseTrace(output, "trace of " + pluginPath), ""};
    if (end.signal != 0)
    {
        run.failure = "the plug-in's process died of signal " + std::to_string(end.signal);
    }
    else if (end.status != 0)
    {
        run.failure = "the plug-in's process exited with status " + std::to_string(end.status);
    }
    else
    {
        run.failure = misbehaviour(RunModel(run.events));
    }
    return run;
}

} // namespace sim
