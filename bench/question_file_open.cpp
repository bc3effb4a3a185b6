// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long QuestionFile::open takes, and how much memory the process needs,
// for a question file of 27 questions alone, for the same file followed by
// 200 MB of other content (which the test never uses), and for one whose
// first question is a line of 200 MB (read through, of which 1000 characters
// are kept). A benchmark, not a test.
//
//     build/bench/question_file_open [FOLDER]
//
// Writes its files into FOLDER (by default a new folder under /tmp, removed
// afterwards) and opens each in a fresh copy of itself, so that every line of
// the table has a peak memory of its own.

#include "biotest/question_file.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t tailBytes = 200u << 20;
constexpr int timedOpens = 5;

struct Tail
{
    const char *name;
    const char *what;
    // Fills `chunk` with the next piece of the 200 MB.
    void (*fill)(std::string &chunk, std::mt19937 &random);
    bool first = false; // the 200 MB come before the questions, in the line of the first
};

const Tail tails[] = {
    {"bare", "27 questions alone", nullptr},
    {"line-feeds", "+ 200 MB of line feeds",
        [](std::string &c, std::mt19937 &) { c.assign(c.size(), '\n'); }},
    {"short-lines", "+ 200 MB of short lines",
        [](std::string &c, std::mt19937 &) {
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i] = "x\r\n"[i % 3];
        }},
    {"one-line", "+ 200 MB in one line", [](std::string &c, std::mt19937 &) { c.assign(c.size(), 'x'); }},
    {"random", "+ 200 MB of random bytes",
        [](std::string &c, std::mt19937 &random) {
            for (char &byte : c)
                byte = static_cast<char>(random());
        }},
    {"long-question", "question 1 of 200 MB", [](std::string &c, std::mt19937 &) { c.assign(c.size(), 'x'); },
        true},
};

std::string questions()
{
    std::string text;
    for (int k = 1; k <= 27; ++k) {
        text += "Вопрос " + std::to_string(k) + ": что делает лягушка?\r\n";
        for (int o = 1; o <= 4; ++o)
            text += "ответ " + std::to_string(o) + "\r\n";
        text += std::to_string(k % 4) + "\r\n";
    }
    return text;
}

void writeFile(const std::filesystem::path &path, const Tail &tail)
{
    std::ofstream out(path, std::ios::binary);
    const std::string head = questions();
    if (!tail.first)
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
    if (tail.fill != nullptr) {
        std::mt19937 random(1);
        std::string chunk(1u << 20, '\0');
        for (std::size_t written = 0; written < tailBytes; written += chunk.size()) {
            tail.fill(chunk, random);
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        }
    }
    if (tail.first)
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The child: opens the file a few times, prints the best time and the peak.
int measure(const std::filesystem::path &path)
{
    double best = 1e9;
    bool opened = false;
    for (int i = 0; i < timedOpens; ++i) {
        biotest::QuestionFile file(path);
        const auto start = std::chrono::steady_clock::now();
        const biotest::Status status = file.open();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        opened = static_cast<bool>(status);
    }
    std::printf("%10.2f ms %10ld KB  %s\n", best, peakKilobytes(), opened ? "opened" : "refused");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--measure")
        return measure(argv[2]);

    const bool ownFolder = argc < 2;
    const std::filesystem::path folder = ownFolder
        ? std::filesystem::temp_directory_path() / ("question-file-bench-" + std::to_string(getpid()))
        : std::filesystem::path(argv[1]);
    std::filesystem::create_directories(folder);

    std::printf("%-26s %13s %13s\n", "file", "best open", "peak memory");
    for (const Tail &tail : tails) {
        const auto path = folder / (std::string(tail.name) + ".txt");
        writeFile(path, tail);
        std::printf("%-26s ", tail.what);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", argv[0], "--measure", path.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::filesystem::remove(path);
    }
    if (ownFolder)
        std::filesystem::remove_all(folder);
    return 0;
}
