#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace bench_support {

// Figures measured against a goal (or, with a goal of 0, only against a reference), printed one
// line each after the benchmark table, so that a run reads as "how far from the goal" and not only
// as times. A benchmark that runs more than once (the library's estimating runs) replaces its own
// line. A figure measured against a floor (the least the same work can cost) names the floor in
// its line; a note adds what else the line should say (a share of the frame budget).
class RatioReport final {
  public:
    static void Set(const std::string& what, double measured, double budget, const char* unit,
                    double goalPercent, const std::string& note = {}) {
        Lines()[what] = Line{measured, budget, unit, goalPercent, note};
    }

  private:
    struct Line {
        double measured;
        double budget;
        const char* unit;
        double goalPercent;
        std::string note;
    };
    struct Printer {
        std::map<std::string, Line> lines;
        Printer() = default;
        Printer(const Printer&) = delete;
        Printer& operator=(const Printer&) = delete;
        ~Printer() {
            for (const auto& [what, line] : lines) {
                const double percent = 100.0 * line.measured / line.budget;
                if (line.goalPercent <= 0.0) {
                    std::printf("%s: %.3f %s / %.3f %s = %.1f %% (no goal)%s\n", what.c_str(),
                                line.measured, line.unit, line.budget, line.unit, percent,
                                line.note.c_str());
                    continue;
                }
                std::printf("%s: %.3f %s / %.3f %s = %.1f %% (goal < %.0f %%) %s%s\n", what.c_str(),
                            line.measured, line.unit, line.budget, line.unit, percent,
                            line.goalPercent, percent < line.goalPercent ? "ok" : "OVER",
                            line.note.c_str());
            }
        }
    };
    static std::map<std::string, Line>& Lines() {
        static Printer printer;
        return printer.lines;
    }
};

}  // namespace bench_support
