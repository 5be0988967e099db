/*
 * Turns the program's command line into ControlArguments, or into no value at the first part that
 * does not fit, so the caller sees either a complete set or a usage error.
 */
#include "zolte/mf_control.h"

#include <cwchar>
#include <string>

namespace zolte::mfcontrol {
namespace {

std::optional<Command> commandFrom(std::wstring_view word) {
    if (word == L"start")
        return Command::Start;
    if (word == L"remove")
        return Command::Remove;
    if (word == L"stop")
        return Command::Stop;
    if (word == L"run")
        return Command::Run;
    return std::nullopt;
}

} // namespace

std::optional<ControlArguments> parseControlArguments(int argc, const wchar_t* const* argv) {
    // argc counts the program name, so these are two or three real arguments.
    if (argc != 3 && argc != 4)
        return std::nullopt;
    const auto command = commandFrom(argv[1]);
    if (!command)
        return std::nullopt;
    std::string keyword;
    for (const wchar_t* c = argv[2]; *c; ++c)
        keyword += static_cast<char>(static_cast<unsigned char>(*c & 0xFF));
    const auto orientation = orientationFromKeyword(keyword);
    if (!orientation)
        return std::nullopt;
    ControlArguments arguments{*command, *orientation, 0};
    // Text without leading digits reads as 0, which means no parent watch.
    if (argc == 4)
        arguments.parentId = std::wcstoul(argv[3], nullptr, 10);
    return arguments;
}

} // namespace zolte::mfcontrol
