# SPDX-License-Identifier: MIT
# Where `cmake --install` puts the files the system's own daemons read: udev
# rules, systemd system and user units, the D-Bus system bus's activation
# files and policy, polkit actions and XDG autostart entries.
#
# Those daemons look only in their own directories, whatever the suite's
# installation prefix is, so these are absolute paths taken from the
# pkg-config files of the packages that own the directories (udev.pc and
# systemd.pc from systemd-dev/udev, dbus-1.pc from libdbus-1-dev,
# polkit-gobject-1.pc from libpolkit-gobject-1-dev). Without a .pc file the
# directory the package would name on a Debian system is used. Each is a
# cache variable, so a packager or a developer installing without root
# overrides it (-DSABLECOIL_UDEV_RULES_DIR=...); a relative value is taken
# relative to the installation prefix, as GNUInstallDirs' are.
#
# Everything else (programs, data, icons, desktop files, man pages) follows
# GNUInstallDirs and the prefix.
include(GNUInstallDirs)
find_package(PkgConfig REQUIRED)

# sablecoil_install_dir(VAR DOC MODULE PC_VARIABLE FALLBACK [SUFFIX])
# Sets the cache variable VAR to MODULE's PC_VARIABLE (plus SUFFIX), or to
# FALLBACK when the module or the variable is not there.
function(sablecoil_install_dir var doc module pcVariable fallback)
    set(suffix "${ARGN}")
    set(dir "")
    pkg_check_modules(_sc_${module} QUIET ${module})
    if(_sc_${module}_FOUND)
        pkg_get_variable(dir ${module} ${pcVariable})
    endif()
    if(dir STREQUAL "")
        set(dir "${fallback}")
    elseif(NOT suffix STREQUAL "")
        string(APPEND dir "/${suffix}")
    endif()
    set(${var} "${dir}" CACHE STRING "${doc}")
endfunction()

sablecoil_install_dir(SABLECOIL_UDEV_RULES_DIR "udev rules directory"
    udev udevdir /lib/udev/rules.d rules.d)
sablecoil_install_dir(SABLECOIL_SYSTEMD_SYSTEM_UNIT_DIR "systemd system unit directory"
    systemd systemdsystemunitdir /lib/systemd/system)
sablecoil_install_dir(SABLECOIL_SYSTEMD_USER_UNIT_DIR "systemd user unit directory"
    systemd systemduserunitdir /usr/lib/systemd/user)
sablecoil_install_dir(SABLECOIL_DBUS_SYSTEM_SERVICES_DIR
    "D-Bus system bus activation files directory"
    dbus-1 system_bus_services_dir /usr/share/dbus-1/system-services)
# dbus-1.pc names no variable for the policy folder: it is system.d in its datadir.
sablecoil_install_dir(SABLECOIL_DBUS_SYSTEM_POLICY_DIR "D-Bus system bus policy directory"
    dbus-1 datadir /usr/share/dbus-1/system.d dbus-1/system.d)
sablecoil_install_dir(SABLECOIL_POLKIT_ACTIONS_DIR "polkit actions directory"
    polkit-gobject-1 actiondir /usr/share/polkit-1/actions)
# XDG_CONFIG_DIRS defaults to /etc/xdg only: a prefix's etc/ is not searched.
set(SABLECOIL_AUTOSTART_DIR "/etc/xdg/autostart" CACHE STRING "XDG autostart directory")

# sablecoil_install_configured(TEMPLATE NAME DESTINATION)
# Installs TEMPLATE as NAME into DESTINATION, with @SABLECOIL_BINDIR@ and
# @SABLECOIL_SBINDIR@ replaced by the program folders of this installation.
# The replacement happens at install time, so that the paths a unit or an
# activation file names are those of `cmake --install --prefix DIR` too, not
# only of the prefix the build was configured with.
function(sablecoil_install_configured template name destination)
    set(staged "${CMAKE_CURRENT_BINARY_DIR}/install-staged/${name}")
    install(CODE "
        foreach(_sc_pair \"BINDIR;${CMAKE_INSTALL_BINDIR}\" \"SBINDIR;${CMAKE_INSTALL_SBINDIR}\")
            list(GET _sc_pair 0 _sc_name)
            list(GET _sc_pair 1 _sc_value)
            if(NOT IS_ABSOLUTE \"\${_sc_value}\")
                set(_sc_value \"\${CMAKE_INSTALL_PREFIX}/\${_sc_value}\")
            endif()
            set(SABLECOIL_\${_sc_name} \"\${_sc_value}\")
        endforeach()
        configure_file(\"${template}\" \"${staged}\" @ONLY)
        set(_sc_destination \"${destination}\")
        if(NOT IS_ABSOLUTE \"\${_sc_destination}\")
            set(_sc_destination \"\${CMAKE_INSTALL_PREFIX}/\${_sc_destination}\")
        endif()
        # file(INSTALL) puts DESTDIR in front itself.
        file(INSTALL DESTINATION \"\${_sc_destination}\" TYPE FILE FILES \"${staged}\")
    ")
endfunction()
