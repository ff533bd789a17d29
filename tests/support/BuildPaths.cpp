// SPDX-License-Identifier: MIT
// BuildPaths: the paths, as the build passes them to this unit alone.
#include "tests/support/BuildPaths.h"

#if !defined(SABLECOIL_SIM_PROGRAM) || !defined(SABLECOIL_DRIVER_HOST_PROGRAM) ||                  \
    !defined(SABLECOIL_AGENT_PROGRAM) || !defined(SABLECOIL_APP_PROGRAM) ||                        \
    !defined(SABLECOIL_CTL_PROGRAM) || !defined(SABLECOIL_SETTINGS_WRITER) ||                      \
    !defined(SABLECOIL_STRINGS_PROBE) || !defined(SABLECOIL_MEDIA_SCRIPTS_DIR) ||                  \
    !defined(SABLECOIL_ATSPI_SCRIPT) || !defined(SABLECOIL_WAYLAND_LSAN_SUPPRESSIONS) ||           \
    !defined(SABLECOIL_SOURCE_DIR)
#error "the build passes every path of BuildPaths"
#endif

namespace BuildPaths {

// Each function returns one macro that the build defines for this unit only, wrapped in
// QStringLiteral so the text is built into the binary at compile time. The #error check above
// makes a build that leaves out any of these macros fail to compile, rather than let a function
// return an empty path.
QString simulator() {
    return QStringLiteral(SABLECOIL_SIM_PROGRAM);
}
QString driverHost() {
    return QStringLiteral(SABLECOIL_DRIVER_HOST_PROGRAM);
}
QString agent() {
    return QStringLiteral(SABLECOIL_AGENT_PROGRAM);
}
QString application() {
    return QStringLiteral(SABLECOIL_APP_PROGRAM);
}
QString ctl() {
    return QStringLiteral(SABLECOIL_CTL_PROGRAM);
}
QString settingsWriter() {
    return QStringLiteral(SABLECOIL_SETTINGS_WRITER);
}
QString stringsProbe() {
    return QStringLiteral(SABLECOIL_STRINGS_PROBE);
}
QString mediaScriptsDir() {
    return QStringLiteral(SABLECOIL_MEDIA_SCRIPTS_DIR);
}
QString atspiScript() {
    return QStringLiteral(SABLECOIL_ATSPI_SCRIPT);
}
// This returns a suppressions file for LeakSanitizer, not a program. It is returned as a path like
// the rest, and nothing here checks that the file exists.
QString waylandLsanSuppressions() {
    return QStringLiteral(SABLECOIL_WAYLAND_LSAN_SUPPRESSIONS);
}
QString sourceDir() {
    return QStringLiteral(SABLECOIL_SOURCE_DIR);
}

} // namespace BuildPaths
