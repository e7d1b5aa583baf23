/*
 * Turns a text of logging rules into a table of switches, one for each category and level. The
 * table starts from the defaults, and the text is consumed one rule at a time. Each rule is split
 * at its first '=', the level is cut off the pattern, and what remains is matched against the
 * category names. Later rules overwrite earlier ones, so the order of the text matters.
 */
#include "log/log_rules.h"

namespace pilora {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Debug and Warning in the order of LogLevel.
enum class RuleLevel { Debug, Warning, Other, All };

// The level a rule's pattern ends in: Qt's four message types, of which the
// game writes two. Without one, the rule is for every level.
RuleLevel levelOf(std::string_view& pattern) {
    // Only a known level is cut off: "pilora.sound.debug" leaves "pilora.sound" and Debug, while
    // "pilora.*" stays whole and gives All.
    const std::size_t dot = pattern.rfind('.');
    if (dot == std::string_view::npos) return RuleLevel::All;
    const std::string_view name = pattern.substr(dot + 1);
    RuleLevel level = RuleLevel::All;
    if (name == "debug")
        level = RuleLevel::Debug;
    else if (name == "warning")
        level = RuleLevel::Warning;
    else if (name == "info" || name == "critical")
        level = RuleLevel::Other;
    if (level != RuleLevel::All) pattern = pattern.substr(0, dot);
    return level;
}

bool matches(std::string_view pattern, std::string_view category) {
    if (pattern == "*") return true;
    const bool anyBefore = pattern.starts_with('*');
    const bool anyAfter = pattern.size() > 1 && pattern.ends_with('*');
    if (anyBefore) pattern.remove_prefix(1);
    if (anyAfter) pattern.remove_suffix(1);
    // A '*' left in the middle fits no category, so such a rule changes nothing.
    if (pattern.find('*') != std::string_view::npos) return false;
    if (anyBefore && anyAfter) return category.find(pattern) != std::string_view::npos;
    if (anyBefore) return category.ends_with(pattern);
    if (anyAfter) return category.starts_with(pattern);
    return category == pattern;
}

}  // namespace

LogSwitches LogSwitches::fromRules(std::string_view rules) {
    LogSwitches switches;
    while (!rules.empty()) {
        const std::size_t end = rules.find_first_of(";\n");
        const std::string_view rule = trimmed(rules.substr(0, end));
        // Moved on before any check below, so that a skipped rule cannot stall the loop.
        rules = end == std::string_view::npos ? std::string_view() : rules.substr(end + 1);

        const std::size_t equals = rule.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view pattern = trimmed(rule.substr(0, equals));
        const std::string_view value = trimmed(rule.substr(equals + 1));
        if (value != "true" && value != "false") continue;
        const RuleLevel level = levelOf(pattern);
        // The pattern is tested after the level is cut off: ".debug" has become empty by now.
        if (pattern.empty() || level == RuleLevel::Other) continue;
        for (int c = 0; c < kLogCategories; ++c) {
            if (!matches(pattern, logCategoryName(static_cast<LogCategory>(c)))) continue;
            // "pilora.*=true;pilora.shell.warning=false" first sets both levels of the shell, then
            // clears its warnings and leaves its debug lines on.
            for (int l = 0; l < kLogLevels; ++l)
                if (level == RuleLevel::All || static_cast<int>(level) == l)
                    switches.on_[static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] =
                        value == "true";
        }
    }
    return switches;
}

}  // namespace pilora
