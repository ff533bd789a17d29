// SPDX-License-Identifier: MIT
// sablecoil-strings-probe: installs the application's texts for the locale of
// its environment, as the program does, and prints the language of the table
// that answers first and the text of each key given, one per line. The
// LocalizedStrings test runs it under chosen LANGUAGE/LC_ALL/LC_MESSAGES/LANG.
//
//   sablecoil-strings-probe KEY...
#include "Strings/LocalizedStrings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const LocalizedStrings* strings = LocalizedStrings::install(app);
    if (strings == nullptr) {
        std::fprintf(stderr, "sablecoil-strings-probe: no English table\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(strings->tableLanguage()));
    for (int i = 1; i < argc; ++i) {
        std::printf("%s\n", qtTrId(argv[i]).toUtf8().constData());
    }
    return 0;
}
