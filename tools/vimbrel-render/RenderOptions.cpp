/*
 * Turns the command line into RenderOptions and holds the usage text that errors point users to.
 * parseRenderOptions walks the arguments once. Each option takes its value from the next argument,
 * numbers are checked through parseNumber, and anything that is not an option is collected as a
 * path. Any mistake throws UsageError. indexIn serves both the program lookup and the parameter
 * lookup, which try a number first and a name after it.
 */
#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

namespace vimbrel::render
{
// Printed as it is by --help. The ranges it gives match the ones the parser checks: --set from 0
// to 1, --block from 1 to 65536.
const char* const renderUsage =
    "Usage: vimbrel-render [options] INPUT.wav OUTPUT.wav\n"
    "  or:  vimbrel-render --list\n"
    "Renders a mono or stereo WAV file (16, 24 or 32-bit integer, or 32-bit float) through FHA_Vimbrel2.\n"
    "OUTPUT.wav is a file, replaced only once the render is complete (through a symbolic link, the\n"
    "file it leads to), or a named pipe or a device such as /dev/null, written into as it is.\n"
    "  --program NAME|INDEX  start from a factory program (Standard, \"Stereo delay\", \"Mono Swell\",\n"
    "                        \"Stereo Swell\", Doubling, Guitar, or 0 to 5)\n"
    "  --set NAME=VALUE      set a parameter by its name (\"Lenght\", \"tone\", \"Delay Selection\", ...),\n"
    "                        the word on the panel (\"Length\", \"Heads\", \"Mode\", ...), in any case,\n"
    "                        or slot index (0 to 21) to a value from 0 to 1, as a host would; repeatable\n"
    "  --bpm BPM             the host tempo the head spacing follows (default 120)\n"
    "  --tail SECONDS        render this much silence after the input, for the last echoes (default:\n"
    "                        until the output has stayed below -96 dBFS for half a second, 30 s at most,\n"
    "                        which it says when reached; 0 ends the output with the input; needed for\n"
    "                        a pipe or a terminal as the output)\n"
    "  --block SAMPLES       block size handed to the plug-in (default 512)\n"
    "  --float               write 32-bit float instead of the input's format (it keeps what an integer\n"
    "                        output clips, which the renderer counts)\n"
    "  --quiet               show no progress (it shows only on a terminal anyway)\n"
    "  --list                list the parameters (slot, panel word, host name, value at start) and the\n"
    "                        programs\n"
    "  --help                show this text\n"
    "  --version             show the version\n";

namespace
{
// Accepts only text that strtod consumes to its end as a finite value. "12abc" stops early, "" is
// caught by the empty check although strtod would give 0, and "inf" or "nan" parse but fail
// isfinite. Leading spaces are skipped by strtod, so " 5" passes.
double parseNumber (const std::string& text, const std::string& what)
{
    char* end = nullptr;
    const double value = std::strtod (text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || ! std::isfinite (value))
        throw UsageError (what + " must be a number, not '" + text + "'");
    return value;
}
} // namespace

// Only one to three decimal digits count as an index, so stoi cannot overflow, and "Guitar" or
// "-1" give -1 and fall through to a name search. With count 6, "5" gives 5, "6" gives -1, and
// "007" reads as 7.
int indexIn (const std::string& text, int count)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of ("0123456789") != std::string::npos)
        return -1;
    const int index = std::stoi (text);
    return index < count ? index : -1;
}

RenderOptions parseRenderOptions (const std::vector<std::string>& arguments)
{
    RenderOptions options;
    std::vector<std::string> paths;

    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        // Advances i past the value, so the loop does not read it again as an option or a path.
        // When the list has ended, the error names the option that lacked its value.
        auto valueOf = [&]() -> const std::string&
        {
            if (i + 1 >= arguments.size())
                throw UsageError (argument + " needs a value");
            return arguments[++i];
        };

        if (argument == "--help" || argument == "-h")
            options.showHelp = true;
        else if (argument == "--version")
            options.showVersion = true;
        else if (argument == "--program")
            options.program = valueOf();
        else if (argument == "--set")
        {
            const std::string& setting = valueOf();
            // Splits at the last '=', so "a=b=0.5" gives the name "a=b" and the value 0.5. An
            // empty name is refused here, and an empty value fails in parseNumber.
            const auto equals = setting.rfind ('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError ("--set takes NAME=VALUE, not '" + setting + "'");
            const auto name = setting.substr (0, equals), text = setting.substr (equals + 1);
            const double value = parseNumber (text, "the value of " + name);
            if (value < 0.0 || value > 1.0)
                throw UsageError ("the value of " + name + " must be from 0 to 1, as a host sends it, not " + text);
            // Settings are kept in the order given, and render applies them in turn, so a later
            // --set of the same slot wins.
            options.settings.push_back ({ name, (float) value });
        }
        else if (argument == "--bpm")
        {
            options.hostTempo = parseNumber (valueOf(), "--bpm");
            if (options.hostTempo <= 0.0)
                throw UsageError ("--bpm must be above 0");
        }
        else if (argument == "--tail")
        {
            options.tailSeconds = parseNumber (valueOf(), "--tail");
            // A tail of 0 ends the output with the input. Leaving this unset, rather than giving
            // 0, lets the render stop once the echoes have died away.
            if (*options.tailSeconds < 0.0 || *options.tailSeconds > 3600.0)
                throw UsageError ("--tail must be from 0 to 3600 seconds");
        }
        else if (argument == "--block")
        {
            const double block = parseNumber (valueOf(), "--block");
            // The range check comes before the cast, so the int conversion cannot overflow. The
            // floor comparison refuses fractions such as 512.5.
            if (block < 1.0 || block > 65536.0 || block != std::floor (block))
                throw UsageError ("--block must be a whole number from 1 to 65536");
            options.blockSize = (int) block;
        }
        else if (argument == "--float")
            options.floatOutput = true;
        else if (argument == "--quiet")
            options.quiet = true;
        else if (argument == "--list")
            options.showList = true;
        else if (argument.size() > 1 && argument[0] == '-')
            throw UsageError ("unknown option '" + argument + "'");
        else
            paths.push_back (argument);
    }

    // Help, version and list need no paths, so they return before the path count is checked and
    // win over any paths given or missing.
    if (options.showHelp || options.showVersion || options.showList)
        return options;

    // Exactly two paths are needed; a third stray word is refused rather than ignored.
    if (paths.size() != 2)
        throw UsageError ("give one input and one output file");

    options.inputPath = paths[0];
    options.outputPath = paths[1];
    return options;
}
} // namespace vimbrel::render
