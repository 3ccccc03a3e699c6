// The house style shared by the command lines of the four programs (the game, vortex-sim,
// vortex-levels, vortex-board): one help layout, "--name value" and "--name=value", and one way
// to report a usage error. Each program declares its options on a CLI::App made here.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vortex::cli {

/// A parser for `program` with -h/--help and --version, the help in two aligned columns.
/// `description` is the help's first paragraph; `footer` (may be empty) its last.
std::unique_ptr<CLI::App> MakeApp(const std::string& program, const std::string& description,
                                  const std::string& footer = {});

/// Adds "--name N": a whole number from `min` to `max`, read in base 10 (CLI11 on its own would
/// take "010" as octal). A bad value fails as "--name: expected <expected>, got '<text>'".
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, long long min, long long max,
                            const std::string& expected, const std::string& help, std::function<void(long long)> store,
                            const std::string& typeName = "N");

template <typename T>
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, T& out, long long min, long long max,
                            const std::string& expected, const std::string& help, const std::string& typeName = "N") {
    return AddWholeNumber(app, name, min, max, expected, help, [&out](long long v) { out = static_cast<T>(v); },
                          typeName);
}

/// Adds "--name X": a finite real number above `min` (or at it, when `minIncluded`) and at most `max`.
CLI::Option* AddRealNumber(CLI::App& app, const std::string& name, double min, bool minIncluded, double max,
                           const std::string& expected, const std::string& help, std::function<void(double)> store,
                           const std::string& typeName = "SECONDS");

template <typename T>
CLI::Option* AddRealNumber(CLI::App& app, const std::string& name, T& out, double min, bool minIncluded, double max,
                           const std::string& expected, const std::string& help,
                           const std::string& typeName = "SECONDS") {
    return AddRealNumber(app, name, min, minIncluded, max, expected, help,
                         [&out](double v) { out = static_cast<T>(v); }, typeName);
}

/// Adds "--name TEXT" (a path, a folder, an address); an empty value fails as "--name: expected <expected>".
CLI::Option* AddText(CLI::App& app, const std::string& name, std::string& out, const std::string& expected,
                     const std::string& help, const std::string& typeName);

/// What reading a command line gave.
struct ParseOutcome {
    enum class Kind { Run, Help, Version, Fail };
    Kind kind = Kind::Run;
    std::string error;  ///< set when kind is Fail: one line, no program name
};

/// Reads `args` (without the program name). An unknown option or a stray word is a Fail that
/// names it; so is a bad value, in the wording of the option's own check.
ParseOutcome Parse(CLI::App& app, const std::vector<std::string>& args);

/// "marble-vortex 0.1.0": the line --version prints.
std::string VersionLine(const std::string& program);

/// Prints "program: error (see --help)" to standard error; returns the usage-error status, 2.
int ReportUsageError(const std::string& program, const std::string& error);

/// The exit status of a usage error, for every program.
inline constexpr int kUsageErrorStatus = 2;

}  // namespace vortex::cli
