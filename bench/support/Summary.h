#pragma once

// The closing summary of a benchmark program: for every line, the median over all
// timed iterations of every repetition of the program's time, of each floor's time
// and of their ratios, taken pair by pair (a program run and the floor runs of the
// same iteration), so a slow moment of the machine weighs on both sides of a ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class Summary
{
  public:
    // One column of a line: its heading and the time of each iteration in
    // nanoseconds, or, for a count, the number counted in each iteration.
    struct Column {
        std::string heading;
        std::vector<double> ns;
        bool count = false;
    };
    struct Line {
        std::string title;
        std::vector<Column> columns;
        // Ratios to print: column a over column b, by index.
        std::vector<std::pair<int, int>> ratios;
    };

    // Declares a line (kept in the order of the first declaration) and its columns.
    // A heading that starts with "#" names a count.
    Line &line(const std::string &key, const std::string &title, const std::vector<std::string> &headings,
               const std::vector<std::pair<int, int>> &ratios)
    {
        auto [it, added] = m_lines.try_emplace(key);
        if (added) {
            m_order.push_back(key);
            it->second.title = title;
            for (const std::string &heading : headings) {
                const bool count = !heading.empty() && heading[0] == '#';
                it->second.columns.push_back({count ? heading.substr(1) : heading, {}, count});
            }
            it->second.ratios = ratios;
        }
        return it->second;
    }

    static double median(std::vector<double> values)
    {
        if (values.empty()) {
            return 0;
        }
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        if (values.size() % 2 == 1) {
            return *middle;
        }
        const double upper = *middle;
        const double lower = *std::max_element(values.begin(), middle);
        return (lower + upper) / 2;
    }

    void print() const
    {
        if (m_order.empty()) {
            return;
        }
        std::printf("\nMedians over every timed iteration of every repetition:\n");
        for (const std::string &key : m_order) {
            const Line &l = m_lines.at(key);
            std::printf("%s (%zu runs)\n", l.title.c_str(), l.columns.empty() ? 0 : l.columns[0].ns.size());
            for (const Column &c : l.columns) {
                if (c.count) {
                    std::printf("    %-60s %10.0f\n", c.heading.c_str(), median(c.ns));
                } else if (const double ns = median(c.ns); ns >= 1e7) {
                    std::printf("    %-60s %10.2f ms\n", c.heading.c_str(), ns / 1e6);
                } else {
                    std::printf("    %-60s %10.1f us\n", c.heading.c_str(), ns / 1e3);
                }
            }
            for (const auto &[a, b] : l.ratios) {
                const auto &top = l.columns[static_cast<std::size_t>(a)].ns;
                const auto &bottom = l.columns[static_cast<std::size_t>(b)].ns;
                std::vector<double> ratios;
                for (std::size_t i = 0; i < std::min(top.size(), bottom.size()); ++i) {
                    if (bottom[i] > 0) {
                        ratios.push_back(top[i] / bottom[i]);
                    }
                }
                const std::string heading = l.columns[static_cast<std::size_t>(a)].heading + " / " +
                                            l.columns[static_cast<std::size_t>(b)].heading;
                std::printf("    %-60s %10.2f x\n", heading.c_str(), median(ratios));
            }
        }
    }

    ~Summary()
    {
        print();
    }

  private:
    std::map<std::string, Line> m_lines;
    std::vector<std::string> m_order;
};

// How every benchmark here runs: its time measured by the benchmark itself, five
// repetitions, and only their aggregates (mean, median, spread) on the console.
inline void Repeated(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Repetitions(5)->DisplayAggregatesOnly(true);
}
