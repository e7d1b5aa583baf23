/*
 * Carries the trace's lines into Qt's logging. A category and level pick one of three Qt
 * categories, whose switches answer enabled() and whose name goes with the line in write(). The
 * two are separate: write() hands its line on without asking whether the category is on.
 */
#include "qt/qt_log_sink.h"

#include <QLoggingCategory>

namespace pilora {
namespace {

// Warnings on and debug lines off until a rule says otherwise.
Q_LOGGING_CATEGORY(soundCategory, "pilora.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(shellCategory, "pilora.shell", QtWarningMsg)
Q_LOGGING_CATEGORY(artCategory, "pilora.art", QtWarningMsg)

const QLoggingCategory& qtCategory(LogCategory category) {
    switch (category) {
        case LogCategory::Sound:
            return soundCategory();
        case LogCategory::Shell:
            return shellCategory();
        case LogCategory::Art:
            break;
    }
    return artCategory();
}

}  // namespace

bool QtLogSink::enabled(LogCategory category, LogLevel level) const {
    const QLoggingCategory& c = qtCategory(category);
    return level == LogLevel::Debug ? c.isDebugEnabled() : c.isWarningEnabled();
}

void QtLogSink::write(LogCategory category, LogLevel level, std::string_view text) {
    const QLoggingCategory& c = qtCategory(category);
    const QMessageLogger logger(nullptr, 0, nullptr, c.categoryName());
    // The text need not end in a null, so its length goes along; a % inside it is printed as it
    // stands.
    const int length = static_cast<int>(text.size());
    if (level == LogLevel::Debug)
        logger.debug("%.*s", length, text.data());
    else
        logger.warning("%.*s", length, text.data());
}

void installQtLogSink() {
    static QtLogSink sink;
    installLogSink(&sink);
}

}  // namespace pilora
