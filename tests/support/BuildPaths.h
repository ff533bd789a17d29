// SPDX-License-Identifier: MIT
// BuildPaths: where this build put the programs and files the tests start or
// read (the suite's programs, the tests' helper programs, the media scripts)
// and where the sources are. The paths are absolute, so they live in one
// small unit (BuildPaths.cpp) rather than in the command line of every test:
// a unit with a folder's path in its definitions misses the compiler cache in
// every other clone of the tree.
#pragma once

#include <QString>

namespace BuildPaths {

QString simulator();      // sablecoil-sim
QString driverHost();     // orvix-sablecoil-driver
QString agent();          // sablecoil-agent
QString application();    // sablecoil
QString ctl();            // sablecoilctl
QString settingsWriter(); // the settings domain's second writer (a test program)
QString stringsProbe();   // the localized strings' probe (a test program)
QString mediaScriptsDir();
QString atspiScript(); // the AT-SPI client the window's test drives it with
// LeakSanitizer's suppressions for the Wayland client library (the window on Wayland)
QString waylandLsanSuppressions();
QString sourceDir(); // the top of the source tree

} // namespace BuildPaths
