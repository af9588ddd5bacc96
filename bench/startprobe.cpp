// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X display named by DISPLAY and watches it from the
// outside, through the X server: when its window is mapped, and when the
// window's whole area has first been drawn, as the DAMAGE extension reports
// it. The programs under measurement carry no hook of their own. With `idle`
// it then leaves the program running and reads its CPU time, context switches
// and memory from /proc, and the X server's CPU time over the same span.
//
//   startprobe startup -- PROGRAM [ARGS...]
//   startprobe idle SETTLE_SECONDS SPAN_SECONDS SERVER_PID -- PROGRAM [ARGS...]
//
// Results are printed as key=value lines; times in microseconds from just
// before the program's exec.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int StartTimeoutMs = 30000;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "startprobe: %s\n", message);
    std::exit(1);
}

struct Startup {
    long long mappedNs = 0;
    long long paintedNs = 0;
};

// The extent drawn so far on one top-level window since it was mapped.
struct Drawn {
    bool mapped = false;
    int left = 0, top = 0, right = 0, bottom = 0; // empty while right <= left

    void add(const xcb_rectangle_t &area)
    {
        const int r = area.x + area.width, b = area.y + area.height;
        if (right <= left) {
            left = area.x, top = area.y, right = r, bottom = b;
            return;
        }
        left = std::min(left, int(area.x)), top = std::min(top, int(area.y));
        right = std::max(right, r), bottom = std::max(bottom, b);
    }
    bool covers(const xcb_rectangle_t &window) const
    {
        return left <= 0 && top <= 0 && right >= window.width && bottom >= window.height;
    }
};

class Observer
{
public:
    Observer()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            fail("cannot connect to the X display in DISPLAY");
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            fail("the X server has no DAMAGE extension");
        damageEventBase = damage->first_event;
        free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                            nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        // A round trip, so that no window created after this goes unseen.
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    ~Observer() { xcb_disconnect(connection); }
    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;

    // Follows the new top-level windows until one of them is mapped and
    // drawn over its whole area. Empty, with failure() saying why, if the
    // program ends first or takes too long.
    std::optional<Startup> firstPaint(pid_t program)
    {
        Startup startup;
        const long long deadline = monotonicNs() + StartTimeoutMs * 1000000LL;
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                const bool done = handle(event, startup);
                free(event);
                if (done)
                    return startup;
            }
            int status = 0;
            if (xcb_connection_has_error(connection)) {
                problem = "lost the connection to the X server";
            } else if (waitpid(program, &status, WNOHANG) == program) {
                programEnded = true;
                problem = "the program ended before its first paint, status " +
                          std::to_string(WIFEXITED(status) ? WEXITSTATUS(status)
                                                           : 128 + WTERMSIG(status));
            } else if (monotonicNs() >= deadline) {
                problem = startup.mappedNs == 0 ? "no window was mapped in time"
                                                : "the window was mapped but not wholly drawn";
            }
            if (!problem.empty())
                return std::nullopt;
            poll(&fd, 1, 100);
        }
    }

    const std::string &failure() const { return problem; }
    bool ended() const { return programEnded; }

private:
    bool handle(const xcb_generic_event_t *event, Startup &startup)
    {
        const long long now = monotonicNs();
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (created->parent == root) {
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(connection);
                windows[created->window];
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            auto window = windows.find(mapped->window);
            if (window != windows.end()) {
                window->second.mapped = true;
                if (startup.mappedNs == 0)
                    startup.mappedNs = now;
            }
        } else if (type == damageEventBase + XCB_DAMAGE_NOTIFY) {
            const auto *damage = reinterpret_cast<const xcb_damage_notify_event_t *>(event);
            auto window = windows.find(damage->drawable);
            if (window == windows.end() || !window->second.mapped)
                return false;
            window->second.add(damage->area);
            if (window->second.covers(damage->geometry)) {
                startup.paintedNs = now;
                return true;
            }
        }
        return false;
    }

    xcb_connection_t *connection;
    xcb_window_t root;
    uint8_t damageEventBase;
    std::map<xcb_window_t, Drawn> windows;
    std::string problem;
    bool programEnded = false;
};

pid_t start(char **arguments)
{
    const pid_t child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        execvp(arguments[0], arguments);
        std::perror(arguments[0]);
        _exit(127);
    }
    return child;
}

// Ends the program where it is, with a signal that neither program handles.
// Matice ends on SIGTERM as on closing its window, destructors and all, and
// callgrind, which writes its counts when the program ends, would add that
// shutdown to the instructions counted to the first paint.
void stop(pid_t program)
{
    kill(program, SIGHUP);
    waitpid(program, nullptr, 0);
}

long long firstNumber(const std::filesystem::path &file)
{
    std::ifstream in(file);
    long long value = 0;
    in >> value;
    return value;
}

// A "Name:   value kB" line of a /proc status-like file; 0 when absent.
long long field(const std::filesystem::path &file, const std::string &name)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::atoll(line.c_str() + name.size() + 1);
    }
    return 0;
}

struct Usage {
    long long cpuNs = 0;
    long long switches = 0;
};

// Summed over the threads alive now: nanoseconds on a CPU (schedstat) and
// context switches, each switch being one sleep or preemption of a thread.
Usage usageOf(pid_t process)
{
    Usage usage;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(process) / "task";
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        usage.cpuNs += firstNumber(task.path() / "schedstat");
        usage.switches += field(task.path() / "status", "voluntary_ctxt_switches") +
                          field(task.path() / "status", "nonvoluntary_ctxt_switches");
    }
    return usage;
}

void printMicroseconds(const char *key, long long ns)
{
    std::printf("%s=%.1f\n", key, ns / 1000.0);
}

int measureIdle(pid_t program, pid_t server, double settleSeconds, double spanSeconds)
{
    usleep(static_cast<useconds_t>(settleSeconds * 1e6));
    const Usage before = usageOf(program), serverBefore = usageOf(server);
    const long long from = monotonicNs();
    usleep(static_cast<useconds_t>(spanSeconds * 1e6));
    const Usage after = usageOf(program), serverAfter = usageOf(server);
    const double span = (monotonicNs() - from) / 1e9;
    const auto proc = std::filesystem::path("/proc") / std::to_string(program);
    std::printf("cpu_percent=%.3f\n", (after.cpuNs - before.cpuNs) / span / 1e7);
    std::printf("wakeups_per_s=%.2f\n", (after.switches - before.switches) / span);
    std::printf("server_cpu_percent=%.3f\n", (serverAfter.cpuNs - serverBefore.cpuNs) / span / 1e7);
    std::printf("vmhwm_kib=%lld\n", field(proc / "status", "VmHWM"));
    std::printf("vmrss_kib=%lld\n", field(proc / "status", "VmRSS"));
    std::printf("anon_kib=%lld\n", field(proc / "smaps_rollup", "Anonymous"));
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: startprobe startup -- PROGRAM [ARGS...]\n"
                 "       startprobe idle SETTLE_S SPAN_S SERVER_PID -- PROGRAM [ARGS...]\n");
    return 64;
}

} // namespace

int main(int argc, char *argv[])
{
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (separator + 1 >= argc)
        return usage();
    const std::string mode = argv[1];
    const bool idle = mode == "idle" && separator == 5;
    if (!idle && !(mode == "startup" && separator == 2))
        return usage();

    Observer observer;
    const long long startNs = monotonicNs();
    const pid_t program = start(argv + separator + 1);
    const std::optional<Startup> startup = observer.firstPaint(program);
    if (!startup) {
        if (!observer.ended())
            stop(program);
        fail(observer.failure().c_str());
    }
    printMicroseconds("mapped_us", startup->mappedNs - startNs);
    printMicroseconds("painted_us", startup->paintedNs - startNs);
    // The program waits for input once it has drawn, so its CPU time now is
    // what its start-up cost, whatever else the machine was doing.
    printMicroseconds("startup_cpu_us", usageOf(program).cpuNs);
    int result = 0;
    if (idle)
        result = measureIdle(program, std::atoi(argv[4]), std::atof(argv[2]), std::atof(argv[3]));
    stop(program);
    return result;
}
