# SPDX-License-Identifier: MIT
# The Debian package of the suite: `cpack -G DEB` in a build folder packs
# whatever `cmake --install` installs (the programs, their data and the
# system integration files), installed with the prefix /usr whatever prefix
# the build was configured with, plus the maintainer scripts of
# data/debian/ that make udev, systemd and the system bus read the new files.
#
# The library dependencies come from dpkg-shlibdeps (package dpkg-dev); the
# programs the suite needs at run time that are not libraries it links are
# listed here. docs/packaging.md says what the package holds and why.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvix-sablecoil)
set(CPACK_PACKAGE_VENDOR Orvix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orvix Sablecoil gaming mouse support")
set(CPACK_PACKAGE_CONTACT "Sablecoil for Linux maintainers <sablecoil@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The same home page as the application's metainfo (data/CMakeLists.txt).
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SABLECOIL_HOMEPAGE_URL}")
# The long description; CPack puts the summary above it and indents it as
# debian/control writes it (an empty line separates paragraphs).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Desktop support for the Orvix Sablecoil, a USB gaming mouse with five
buttons and a wheel, in both of its generations: remaps the buttons to
clicks, keys, macros, commands and media functions, scales motion and wheel,
keeps five profiles and sets the mouse's resolution, report rate and lights.

The package holds the driver host (a system service started by udev when
the mouse is plugged in), the per-user agent (started with the graphical
session), the configuration application and the virtual platform the suite
is tested on.")

# The architecture is the one dpkg builds for (amd64, arm64, ...).
find_program(SABLECOIL_DPKG dpkg)
if(SABLECOIL_DPKG)
    execute_process(COMMAND ${SABLECOIL_DPKG} --print-architecture
        OUTPUT_VARIABLE SABLECOIL_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${SABLECOIL_DEB_ARCH}")
endif()

# Libraries: what the programs link, with the versions dpkg-shlibdeps reads
# from the installed libraries' symbols files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Programs and data the suite uses without linking them:
#  - dbus: the system bus the driver host publishes the mice on;
#  - udev: the rule that starts the host and gives /dev/uinput to the user;
#  - polkitd: the host asks it whether a caller may change a mouse
#    (policykit-1 is its older name).
# (Qt's SVG icon engine and image plugins come with libqt6svg6 and the X11
# platform plugin with libqt6gui6, both linked.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "dbus, udev, polkitd | policykit-1")
#  - systemd: starts the host from the rule and the agent with the session;
#    without it the bus activates the host and the autostart entry the agent;
#  - qt6-wayland: the application's Wayland platform plugin (without it Qt
#    falls back to X11 through Xwayland);
#  - qt6-translations-l10n: Qt's own texts of the standard dialogs in the
#    application's languages;
#  - libglib2.0-bin: gdbus, which the agent's media scripts call;
#  - gsettings-desktop-schemas: the desktop's pointer settings the agent sets.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "systemd, qt6-wayland, qt6-translations-l10n, libglib2.0-bin, gsettings-desktop-schemas")
#  - xdg-utils: opens the help pages in a browser outside GNOME and Plasma.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")

# Installed with the prefix /usr. CPack installs into its staging folder
# through DESTDIR, so that CMAKE_INSTALL_PREFIX is /usr itself while it runs:
# the units and the bus activation file, which are written at install time,
# then name /usr/bin and /usr/sbin, and the system directories (absolute
# paths from udev.pc, systemd.pc, dbus-1.pc and polkit-gobject-1.pc) land in
# the package where the daemons read them rather than outside the staging
# folder.
set(CPACK_SET_DESTDIR ON)
# Stripped, as Debian ships programs; a debug build's package stays small.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The daemons of Debian read their files from these folders only: a build
# configured with another system folder (say, one under a home folder for an
# install without root) would make a package whose rule, units or policies
# nobody reads, so such a build cannot make the package. A relative folder
# is taken under /usr, as the package installs it.
set(udevHomes /lib/udev/rules.d /usr/lib/udev/rules.d /etc/udev/rules.d)
set(systemUnitHomes /lib/systemd/system /usr/lib/systemd/system /etc/systemd/system)
set(userUnitHomes /usr/lib/systemd/user /etc/systemd/user)
set(dbusServiceHomes /usr/share/dbus-1/system-services)
set(dbusPolicyHomes /usr/share/dbus-1/system.d /etc/dbus-1/system.d)
set(polkitHomes /usr/share/polkit-1/actions)
set(autostartHomes /etc/xdg/autostart)
set(SABLECOIL_PACKAGE_PROBLEMS "")
foreach(pair UDEV_RULES_DIR:udevHomes SYSTEMD_SYSTEM_UNIT_DIR:systemUnitHomes
        SYSTEMD_USER_UNIT_DIR:userUnitHomes DBUS_SYSTEM_SERVICES_DIR:dbusServiceHomes
        DBUS_SYSTEM_POLICY_DIR:dbusPolicyHomes POLKIT_ACTIONS_DIR:polkitHomes
        AUTOSTART_DIR:autostartHomes)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 var)
    list(GET pair 1 homes)
    set(dir "${SABLECOIL_${var}}")
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "/usr/${dir}")
    endif()
    cmake_path(NORMAL_PATH dir)
    string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
    if(NOT dir IN_LIST ${homes})
        list(JOIN ${homes} " or " expected)
        list(APPEND SABLECOIL_PACKAGE_PROBLEMS
            "SABLECOIL_${var} is ${dir} in the package, not ${expected}")
    endif()
endforeach()

# The maintainer scripts, and the conffiles list, which the staging step
# writes (cmake/SablecoilPackageStage.cmake): every file the package
# puts under /etc is a configuration file, which dpkg keeps when the
# administrator changed it and removes on purge.
# The postinst names the mice's device ids of the build (sablecoil_udev_id,
# data/CMakeLists.txt) for the udev trigger.
sablecoil_udev_id(SABLECOIL_UDEV_VENDOR ${SABLECOIL_VENDOR_ID})
sablecoil_udev_id(SABLECOIL_UDEV_V1_PRODUCT ${SABLECOIL_V1_PRODUCT_ID})
sablecoil_udev_id(SABLECOIL_UDEV_V2_PRODUCT ${SABLECOIL_V2_PRODUCT_ID})
configure_file(${PROJECT_SOURCE_DIR}/data/debian/postinst.in
    ${PROJECT_BINARY_DIR}/package/control/postinst @ONLY)
set(SABLECOIL_PACKAGE_CONFFILES ${PROJECT_BINARY_DIR}/package/control/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/package/control/postinst
    ${PROJECT_SOURCE_DIR}/data/debian/prerm
    ${PROJECT_SOURCE_DIR}/data/debian/postrm
    ${SABLECOIL_PACKAGE_CONFFILES})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SablecoilPackageStage.cmake)
# Read by the staging script through CPackConfig.cmake.
set(CPACK_SABLECOIL_CONFFILES ${SABLECOIL_PACKAGE_CONFFILES})
# The licence in Debian's machine-readable form, installed as the package's
# /usr/share/doc/orvix-sablecoil/copyright.
set(CPACK_SABLECOIL_COPYRIGHT ${PROJECT_SOURCE_DIR}/data/debian/copyright)
# The release date of the version, for the package's changelog entry.
set(CPACK_SABLECOIL_RELEASE_DATE "${SABLECOIL_RELEASE_DATE}")
set(CPACK_SABLECOIL_PROBLEMS "${SABLECOIL_PACKAGE_PROBLEMS}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

include(CPack)

# sablecoil-programs: every program of the source tree outside tests/, bench/
# and fuzz/ (and not EXCLUDE_FROM_ALL), i.e. what `cmake --install` and the
# package need built, whichever folder adds it. scripts/package and the
# package check build this target instead of the whole tree and its tests.
function(sablecoil_collect_programs dir out)
    set(found "")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
        if(type STREQUAL "EXECUTABLE" AND NOT excluded)
            list(APPEND found ${t})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${sub})
        if(NOT rel MATCHES "^(tests|bench|fuzz)(/|$)")
            sablecoil_collect_programs(${sub} subFound)
            list(APPEND found ${subFound})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
sablecoil_collect_programs(${PROJECT_SOURCE_DIR} SABLECOIL_PROGRAMS)
add_custom_target(sablecoil-programs)
if(SABLECOIL_PROGRAMS)
    add_dependencies(sablecoil-programs ${SABLECOIL_PROGRAMS})
endif()
# The HID-BPF loader is no program's yet, but the check gate's clang-tidy,
# which builds this target first, checks its source, which includes the
# generated skeleton.
if(TARGET SablecoilBpfFilter)
    add_dependencies(sablecoil-programs SablecoilBpfFilter)
endif()
