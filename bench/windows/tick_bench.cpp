// How closely the game's ticks keep their periods on Windows (or under Wine).
// The window's own tick source runs the 50, 200 and 30 ms ticks together, as
// after a win, into a window's message queue; each tick is timed when the
// window's thread takes it. A tick's lateness is how long after its due time
// (start + k periods) it arrived, so a period that drifts shows as growing
// lateness. Usage: tick_bench [seconds]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/design.h"
#include "win32/tick_timers.h"

namespace {

double now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / frequency;  // ms
}

struct Series {
    const char* name;
    int period;
    std::vector<double> arrivals;
};

Series series[] = {{"fall", pilora::periodOf(pilora::Tick::Fall), {}},
                   {"blink", pilora::periodOf(pilora::Tick::Blink), {}},
                   {"scroll", pilora::periodOf(pilora::Tick::Scroll), {}}};
pilora::TickTimers* timers = nullptr;

LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == pilora::TickTimers::kTickMessage) {
        const double at = now();
        const int which = timers ? timers->take(wParam, lParam) : -1;
        if (which >= 0) series[which].arrivals.push_back(at);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(std::ceil(p * values.size())) - 1);
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"tick_bench";
    RegisterClassW(&wc);
    HWND window = CreateWindowW(L"tick_bench", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
    pilora::TickTimers ticks(window);
    timers = &ticks;

    const double start = now();
    for (int i = 0; i < 3; ++i) ticks.keepRunning(i, series[i].period, true);
    // Ended by a plain window timer, which needs no precision.
    SetTimer(window, 1, static_cast<UINT>(seconds * 1000), nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) break;
        DispatchMessageW(&msg);
    }
    ticks.stopAll();

    std::printf("%-7s %9s %7s %12s %14s %13s %13s %9s\n", "tick", "period", "ticks", "mean period",
                "mean lateness", "p99 lateness", "max lateness", "missed");
    for (const Series& s : series) {
        std::vector<double> lateness;
        for (std::size_t k = 0; k < s.arrivals.size(); ++k)
            lateness.push_back(s.arrivals[k] - (start + (k + 1.0) * s.period));
        const std::size_t n = s.arrivals.size();
        const double mean = n > 1 ? (s.arrivals.back() - s.arrivals.front()) / (n - 1.0) : 0;
        double sum = 0;
        for (double l : lateness) sum += l;
        const long due =
            static_cast<long>((s.arrivals.empty() ? start : s.arrivals.back()) - start) / s.period;
        std::printf("%-7s %6d ms %7zu %9.3f ms %11.3f ms %10.3f ms %10.3f ms %9ld\n", s.name,
                    s.period, n, mean, n ? sum / n : 0.0, percentile(lateness, 0.99),
                    n ? *std::max_element(lateness.begin(), lateness.end()) : 0.0,
                    due - static_cast<long>(n));
    }
    DestroyWindow(window);
    return 0;
}
