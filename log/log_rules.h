// Which of the game's lines are on, from rules written as Qt reads its
// QT_LOGGING_RULES, so that the same words turn the trace on everywhere:
//
//   pilora.*=true               every line of every category
//   pilora.sound.debug=true     the sound's trace as well as its warnings
//   pilora.shell.warning=false  not even the shell's warnings
//
// Rules are separated by ';' or line ends and read in order, a later one
// winning. A category pattern may begin or end with '*' (or be just '*');
// the level, when given, is one of Qt's debug, info, warning and critical, of
// which the game writes debug and warning only. A rule that is not of this
// form is skipped. With no rule, warnings are on and debug lines off.
#pragma once

#include <array>
#include <string_view>

#include "log/log.h"

namespace pilora {

class LogSwitches {
public:
    // Warnings on, debug lines off.
    constexpr LogSwitches() = default;
    static LogSwitches fromRules(std::string_view rules);

    constexpr bool enabled(LogCategory category, LogLevel level) const {
        return on_[static_cast<int>(category)][static_cast<int>(level)];
    }

private:
    std::array<std::array<bool, kLogLevels>, kLogCategories> on_{
        {{false, true}, {false, true}, {false, true}}};
};

}  // namespace pilora
