// Times what one press of OK asks of the date rules (CheckDate, StoreDayValue, ResultFor) for
// every accepted date of 1901..2099, and in the same run std::chrono's year_month_day -> weekday
// for the same dates, bare and doing the same job (text, check, result), and prints the ratios. It also counts the calls of the global
// operator new made inside each timed loop, which must be none.
#include "rules/date_check.h"
#include "rules/month_start.h"
#include "rules/weekday_result.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

std::atomic<long> NewCalls{0};

void* Allocate(std::size_t size) {
    NewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    NewCalls.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

// Every global allocation of this program passes here and is counted. The nothrow and sized forms
// of the library forward to these.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

namespace chrono = std::chrono;

// One accepted date, as the main window hands it to the rules and as std::chrono takes it.
struct DateInput {
    std::string_view YearText;
    rules::Smallint MonthIndex;
    rules::Smallint DayIndex;
    chrono::year Year;
    chrono::month Month;
    chrono::day Day;
};

struct Dates {
    std::vector<std::string> YearTexts;
    std::vector<DateInput> Inputs;
};

// Every date of 1901-01-01..2099-12-31, built once before any timing.
const Dates& AllDates() {
    static const Dates dates = [] {
        Dates d;
        d.YearTexts.reserve(199);
        for (int y = 1901; y <= 2099; ++y) {
            d.YearTexts.push_back(std::to_string(y));
        }
        for (int y = 1901; y <= 2099; ++y) {
            const std::string_view text = d.YearTexts[static_cast<std::size_t>(y - 1901)];
            for (unsigned m = 1; m <= 12; ++m) {
                for (unsigned day = 1; day <= 31; ++day) {
                    const chrono::year_month_day date{chrono::year{y}, chrono::month{m}, chrono::day{day}};
                    if (date.ok()) {
                        d.Inputs.push_back({text, static_cast<rules::Smallint>(m - 1),
                                            static_cast<rules::Smallint>(day - 1), date.year(), date.month(),
                                            date.day()});
                    }
                }
            }
        }
        return d;
    }();
    return dates;
}

void SetCounters(benchmark::State& state, std::size_t dates, long newCalls) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(dates));
    state.counters["dates"] = static_cast<double>(dates);
    state.counters["heap_allocs"] = static_cast<double>(newCalls);
}

void RulesPath(benchmark::State& state) {
    const std::vector<DateInput>& inputs = AllDates().Inputs;
    rules::DayValueType dayValue = 0;
    long failures = 0;
    const long newCallsBefore = NewCalls.load();
    for (auto _ : state) {
        for (const DateInput& input : inputs) {
            const rules::CheckOutcome outcome = rules::CheckDate(input.YearText, input.MonthIndex, input.DayIndex);
            if (!outcome.IsAccepted()) {
                ++failures;
                continue;
            }
            const rules::AcceptedDate date = outcome.Date();
            rules::StoreDayValue(date.Year, date.MonthIndex, date.DayIndex, dayValue);
            std::optional<rules::WeekdayResult> result = rules::ResultFor(dayValue);
            benchmark::DoNotOptimize(result);
        }
    }
    const long newCalls = NewCalls.load() - newCallsBefore;
    if (failures != 0) {
        state.SkipWithError("a date of the span was not accepted");
    }
    SetCounters(state, inputs.size(), newCalls);
}

void ChronoPath(benchmark::State& state) {
    const std::vector<DateInput>& inputs = AllDates().Inputs;
    const long newCallsBefore = NewCalls.load();
    for (auto _ : state) {
        for (const DateInput& input : inputs) {
            chrono::weekday weekday{chrono::sys_days{chrono::year_month_day{input.Year, input.Month, input.Day}}};
            benchmark::DoNotOptimize(weekday);
        }
    }
    SetCounters(state, inputs.size(), NewCalls.load() - newCallsBefore);
}

// The same job as RulesPath done with the standard library: the year text read by
// std::from_chars, the date checked by year_month_day::ok, the weekday from chrono, and the line
// and colour taken from a table of the seven results indexed by that weekday.
void ChronoSameJob(benchmark::State& state) {
    const std::vector<DateInput>& inputs = AllDates().Inputs;
    std::array<rules::WeekdayResult, 7> resultOfWeekday{}; // 0 Sunday .. 6 Saturday
    for (unsigned weekday = 0; weekday < 7; ++weekday) {
        resultOfWeekday[weekday] = rules::ResultFor(static_cast<rules::DayValueType>(weekday + 1)).value();
    }
    long failures = 0;
    const long newCallsBefore = NewCalls.load();
    for (auto _ : state) {
        for (const DateInput& input : inputs) {
            int year = 0;
            const char* const end = input.YearText.data() + input.YearText.size();
            const auto [stop, error] = std::from_chars(input.YearText.data(), end, year);
            const chrono::year_month_day date{chrono::year{year}, input.Month, input.Day};
            if (error != std::errc{} || stop != end || year < 1901 || year > 2099 || !date.ok()) {
                ++failures;
                continue;
            }
            rules::WeekdayResult result = resultOfWeekday[chrono::weekday{chrono::sys_days{date}}.c_encoding()];
            benchmark::DoNotOptimize(result);
        }
    }
    const long newCalls = NewCalls.load() - newCallsBefore;
    if (failures != 0) {
        state.SkipWithError("a date of the span was not accepted");
    }
    SetCounters(state, inputs.size(), newCalls);
}

BENCHMARK(RulesPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChronoPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChronoSameJob)->Unit(benchmark::kMicrosecond);

// Whether a run stopped short. Google Benchmark 1.8 replaced the flag error_occurred (1.7, Debian 12)
// with the reason skipped (1.9, Debian 13); whichever member the library has is asked.
template <typename Run>
bool StoppedShort(const Run& run) {
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

// The console report, plus a closing line with the time per date of each path and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the median aggregate stands for the benchmark; without, its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || StoppedShort(run)) {
                continue;
            }
            const auto dates = run.counters.find("dates");
            if (dates == run.counters.end() || dates->second.value <= 0) {
                continue;
            }
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            (median ? medians_ : nsPerDate_)[run.run_name.function_name].push_back(seconds * 1e9 / dates->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the repetitions of one benchmark, or 0 when it did not run.
    double MedianNsPerDate(const std::string& name) {
        std::vector<double>& values = medians_[name].empty() ? nsPerDate_[name] : medians_[name];
        if (values.empty()) {
            return 0;
        }
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> nsPerDate_; // each run
    std::map<std::string, std::vector<double>> medians_;   // the median aggregates, if any
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    AllDates();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double rules = reporter.MedianNsPerDate("RulesPath");
    const double chronoPath = reporter.MedianNsPerDate("ChronoPath");
    const double chronoSameJob = reporter.MedianNsPerDate("ChronoSameJob");
    if (rules > 0 && chronoPath > 0) {
        std::printf("%zu dates: rules %.2f ns per date, chrono weekday %.2f ns per date, "
                    "ratio rules/chrono %.2f\n",
                    AllDates().Inputs.size(), rules, chronoPath, rules / chronoPath);
    }
    if (rules > 0 && chronoSameJob > 0) {
        std::printf("%zu dates: rules %.2f ns per date, chrono doing the same job %.2f ns per date, "
                    "ratio rules/chrono %.2f\n",
                    AllDates().Inputs.size(), rules, chronoSameJob, rules / chronoSameJob);
    }
    return 0;
}
