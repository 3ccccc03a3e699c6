/*
 * Builds the option parser the programs share and turns its outcome into a plain result. MakeApp
 * comes first, because its defaults reach only options added later; the Add functions then declare
 * options whose checks and storing both run inside Parse. Parse converts the library's parse
 * exceptions, the version flag and leftover words into one ParseOutcome. The two number readers
 * serve both the check and the store step, which keeps the two in agreement.
 */
#include "platform/cli/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vortex::cli {

namespace {

// Takes the text only if the number runs to its end and fits: "12x" stops at the x and is refused,
// while an overflow shows in errno, which strtoll sets on failure but does not clear on success,
// hence the reset.
bool ReadWhole(const std::string& text, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool ReadReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan" without an error, so finiteness is tested separately.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// The usage line first, then what the program does, then the options: the order readers of other
// command-line programs (and help2man, which makes our man pages) expect.
class HouseFormatter : public CLI::Formatter {
public:
    // The collapsing search restarts at the same position after each erase, so four line breaks in
    // a row become three, then two. It runs over the finished text, footer included.
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
        std::string out = make_usage(app, name);
        const std::string description = make_description(app);
        if (!description.empty()) out += "\n" + description;
        out += make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode);
        const std::string footer = make_footer(app);
        if (!footer.empty()) out += "\n" + footer;
        // CLI11 leaves two blank lines after each group of options; one reads better.
        for (std::size_t at = out.find("\n\n\n"); at != std::string::npos; at = out.find("\n\n\n", at))
            out.erase(at, 1);
        return out;
    }
};

std::string Expected(const std::string& expected, const std::string& got) {
    return "expected " + expected + ", got '" + got + "'";
}

}  // namespace

CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, long long min, long long max,
                            const std::string& expected, const std::string& help, std::function<void(long long)> store,
                            const std::string& typeName) {
    // The lambda keeps copies, since it runs in Parse, when this function's arguments may be gone.
    // An empty answer means the value passed.
    const CLI::Validator check(
        [min, max, expected](std::string& text) {
            long long v = 0;
            return ReadWhole(text, v) && v >= min && v <= max ? std::string() : Expected(expected, text);
        },
        "");
    return app.add_option(name, help)
        ->type_name(typeName)
        ->check(check)
        ->each([store = std::move(store)](const std::string& text) {
            // Added after the check, so only accepted text arrives here and the result of the read
            // needs no test.
            long long v = 0;
            ReadWhole(text, v);
            store(v);
        });
}

CLI::Option* AddRealNumber(CLI::App& app, const std::string& name, double min, bool minIncluded, double max,
                           const std::string& expected, const std::string& help, std::function<void(double)> store,
                           const std::string& typeName) {
    const CLI::Validator check(
        [min, minIncluded, max, expected](std::string& text) {
            double v = 0;
            // With min 0 and minIncluded false, 0 is refused and 0.5 passes the lower bound.
            const bool ok = ReadReal(text, v) && (minIncluded ? v >= min : v > min) && v <= max;
            return ok ? std::string() : Expected(expected, text);
        },
        "");
    return app.add_option(name, help)
        ->type_name(typeName)
        ->check(check)
        ->each([store = std::move(store)](const std::string& text) {
            double v = 0;
            ReadReal(text, v);
            store(v);
        });
}

CLI::Option* AddText(CLI::App& app, const std::string& name, std::string& out, const std::string& expected,
                     const std::string& help, const std::string& typeName) {
    const CLI::Validator check(
        [expected](std::string& text) { return text.empty() ? "expected " + expected : std::string(); }, "");
    // The option writes to out during Parse, so out must still exist then.
    return app.add_option(name, out, help)->type_name(typeName)->check(check);
}

std::unique_ptr<CLI::App> MakeApp(const std::string& program, const std::string& description,
                                  const std::string& footer) {
    auto app = std::make_unique<CLI::App>(description, program);
    // Unknown words are collected and reported by Parse in our own wording.
    app->allow_extras();
    // As with most long options, a repeated one takes its last value.
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    auto formatter = std::make_shared<HouseFormatter>();
    formatter->column_width(32);
    formatter->label("OPTIONS", "options");
    app->formatter(formatter);
    app->set_help_flag("-h,--help", "show this text and exit");
    // No variable is bound to this flag; Parse looks at how often it was seen.
    app->add_flag("--version")->description("show the version and exit");
    if (!footer.empty()) app->footer(footer);
    return app;
}

ParseOutcome Parse(CLI::App& app, const std::vector<std::string>& args) {
    ParseOutcome outcome;
    // CLI11 reads a vector from its end.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The catch order matters: the specific types all derive from ParseError, so the general
    // handler has to be last or it would report a help request as a failure.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        outcome.kind = ParseOutcome::Kind::Help;
        return outcome;
    } catch (const CLI::CallForAllHelp&) {
        outcome.kind = ParseOutcome::Kind::Help;
        return outcome;
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 says "--level: 1 required N missing"; say it plainly.
        const std::string what = e.what();
        outcome.kind = ParseOutcome::Kind::Fail;
        // Keeps the part before the colon, here "--level", which gives "--level needs a value".
        outcome.error = what.substr(0, what.find(':')) + " needs a value";
        return outcome;
    } catch (const CLI::ParseError& e) {
        outcome.kind = ParseOutcome::Kind::Fail;
        outcome.error = e.what();
        return outcome;
    }
    // Looked at before the leftovers, so "--version --bogus" still gives the version; a bad option
    // value has already failed above.
    if (const CLI::Option* version = app.get_option_no_throw("--version"); version && version->count() > 0) {
        outcome.kind = ParseOutcome::Kind::Version;
        return outcome;
    }
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty()) {
        outcome.kind = ParseOutcome::Kind::Fail;
        const std::string& first = extras.front();
        // Cuts at the equals sign, so "--foo=3" is reported as "unknown option --foo".
        outcome.error = first.starts_with("-") ? "unknown option " + first.substr(0, first.find('='))
                                               : "unexpected argument '" + first + "'";
    }
    return outcome;
}

std::string VersionLine(const std::string& program) {
    return program + " " + VORTEX_VERSION;
}

int ReportUsageError(const std::string& program, const std::string& error) {
    std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), error.c_str());
    return kUsageErrorStatus;
}

}  // namespace vortex::cli
