// SPDX-License-Identifier: MIT
// InputEventReader: input devices through libevdev.
#include "InputEventReader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <libevdev/libevdev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// How often a wait for a device to appear or go looks again. The kernel
// makes the nodes in devtmpfs; there is no udev to tell in the test machine.
constexpr int sLookAgainMs = 10;

// Reads the kernel's name for one event node from sysfs, with the trailing newline trimmed off. If
// the file cannot be opened, for example because the node went away after it was listed, the
// result is an empty string and the device is still listed.
std::string deviceName(const QString& eventNode) {
    QFile file(QStringLiteral("/sys/class/input/%1/device/name").arg(eventNode));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).trimmed().toStdString();
}

} // namespace

std::vector<InputEventReader::Device> InputEventReader::devices() {
    std::vector<Device> found;
    // Lists the event* entries of the input class directory. Each entry name becomes both the
    // /dev/input path and the key for deviceName, so path and name always belong to the same node.
    const QStringList nodes =
        QDir(QStringLiteral("/sys/class/input"))
            .entryList({QStringLiteral("event*")}, QDir::AllEntries | QDir::System);
    for (const QString& node : nodes) {
        found.push_back(Device{"/dev/input/" + node.toStdString(), deviceName(node)});
    }
    // Sorts by path length first, then by text, which gives numeric order. For example, event2 (17
    // characters) comes before event10 (18 characters), where a plain text order would put event10
    // first.
    std::sort(found.begin(), found.end(), [](const Device& a, const Device& b) {
        return a.path.size() != b.path.size() ? a.path.size() < b.path.size() : a.path < b.path;
    });
    return found;
}

sc::Result<std::string> InputEventReader::find(const std::string& nameOrPath, int timeoutMs) {
    // A prefix test: the path is returned as given, without checking that it exists, and no wait
    // takes place.
    if (nameOrPath.rfind("/dev/", 0) == 0) {
        return nameOrPath;
    }
    // The deadline starts before the first scan. A timeout of 0 still allows one full scan before
    // the call fails.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (const Device& device : devices()) {
            // A matching name alone is not enough. The loop keeps looking until the /dev node can
            // actually be opened for reading, because sysfs may list the device before its node is
            // ready.
            if (device.name == nameOrPath && ::access(device.path.c_str(), R_OK) == 0) {
                return device.path;
            }
        }
        // Checked after each scan, so a device that appears just before the deadline is still
        // found.
        if (deadline.hasExpired()) {
            return sc::Result<std::string>::fail("no input device named \"" + nameOrPath +
                                                 "\" appeared within " + std::to_string(timeoutMs) +
                                                 " ms");
        }
        QThread::msleep(sLookAgainMs);
    }
}

sc::Status InputEventReader::waitGone(const std::string& name, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Succeeds on the first scan if no device has the name, including a name that never
        // existed.
        const std::vector<Device> present = devices();
        if (std::none_of(present.begin(), present.end(),
                         [&](const Device& device) { return device.name == name; })) {
            return sc::Status::success();
        }
        if (deadline.hasExpired()) {
            return sc::Status::fail("the input device \"" + name + "\" was still there after " +
                                    std::to_string(timeoutMs) + " ms");
        }
        QThread::msleep(sLookAgainMs);
    }
}

std::string InputEventReader::formatEvent(long seconds, long microseconds, unsigned type,
                                          unsigned code, int value) {
    // Either lookup may return null for a type or code libevdev does not know. The number is then
    // printed in decimal instead. The temporary from std::to_string lives until the end of the
    // snprintf statement, so its c_str stays valid there.
    const char* typeName = libevdev_event_type_get_name(type);
    const char* codeName = libevdev_event_code_get_name(type, code);
    char line[160];
    std::snprintf(line, sizeof line, "%ld.%06ld %s %s %d", seconds, microseconds,
                  typeName != nullptr ? typeName : std::to_string(type).c_str(),
                  codeName != nullptr ? codeName : std::to_string(code).c_str(), value);
    return line;
}

sc::Status InputEventReader::watch(const std::string& path, int frames, int timeoutMs,
                                   std::FILE* out) {
    const QDeadlineTimer deadline(timeoutMs);
    // Opened non-blocking so that libevdev_next_event returns -EAGAIN instead of blocking. This
    // lets the loop below wait with poll and keep to the deadline.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return sc::Status::fail("cannot open " + path + ": " + std::strerror(errno));
    }
    libevdev* device = nullptr;
    // libevdev reports failure as a negative errno. The fd is closed here by hand because the
    // finish cleanup is not set up yet.
    if (const int rc = libevdev_new_from_fd(fd, &device); rc < 0) {
        ::close(fd);
        return sc::Status::fail("cannot read " + path +
                                " as an input device: " + std::strerror(-rc));
    }
    // Every return from here on goes through finish, which frees the libevdev handle and closes
    // the fd.
    auto finish = [&](sc::Status status) {
        libevdev_free(device);
        ::close(fd);
        return status;
    };
    // Monotonic kernel timestamps make events from different devices comparable on one time line.
    if (libevdev_set_clock_id(device, CLOCK_MONOTONIC) != 0) {
        return finish(sc::Status::fail("cannot switch " + path + " to monotonic timestamps"));
    }
    std::fprintf(out, "device %s %s\n", path.c_str(), libevdev_get_name(device));
    std::fflush(out);

    int seen = 0;
    // Starts in normal mode. It switches to sync mode after a dropped-events marker, and back to
    // normal once libevdev runs out of sync events.
    unsigned flag = LIBEVDEV_READ_FLAG_NORMAL;
    while (frames == 0 || seen < frames) {
        input_event event{};
        const int rc = libevdev_next_event(device, flag, &event);
        if (rc == LIBEVDEV_READ_STATUS_SUCCESS || rc == LIBEVDEV_READ_STATUS_SYNC) {
            // A SYNC status means libevdev is replaying the device state after a drop, so the next
            // read must stay in sync mode.
            flag = rc == LIBEVDEV_READ_STATUS_SYNC ? LIBEVDEV_READ_FLAG_SYNC
                                                   : LIBEVDEV_READ_FLAG_NORMAL;
            // SYN_DROPPED means the kernel's event buffer overflowed. The marker is printed as
            // "dropped" rather than as an event line, is not counted as a report, and puts the
            // reader into sync mode.
            if (event.type == EV_SYN && event.code == SYN_DROPPED) {
                std::fputs("dropped\n", out);
                flag = LIBEVDEV_READ_FLAG_SYNC;
                continue;
            }
            std::fprintf(out, "%s\n",
                         formatEvent(event.input_event_sec, event.input_event_usec, event.type,
                                     event.code, event.value)
                             .c_str());
            // Only SYN_REPORT ends a frame. The count and the flush happen per frame, so a reader
            // of out always sees whole reports.
            if (event.type == EV_SYN && event.code == SYN_REPORT) {
                ++seen;
                std::fflush(out);
            }
            continue;
        }
        // -EAGAIN: nothing is queued, which also ends any sync replay. remainingTime is 0 once the
        // deadline has passed, which ends the loop.
        if (rc == -EAGAIN) {
            flag = LIBEVDEV_READ_FLAG_NORMAL;
            const qint64 left = deadline.remainingTime();
            if (left == 0) {
                break;
            }
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, static_cast<int>(std::min<qint64>(left, 60000)));
            continue;
        }
        // Any other error ends the watch, for example the device being unplugged. The message
        // includes how many reports were counted first.
        return finish(sc::Status::fail(path + " went away (" + std::strerror(-rc) + ") after " +
                                       std::to_string(seen) + " reports"));
    }
    std::fflush(out);
    // With frames 0, reaching the deadline is the normal end and counts as success.
    if (frames != 0 && seen < frames) {
        return finish(sc::Status::fail(std::to_string(frames) + " reports expected from " + path +
                                       ", " + std::to_string(seen) + " arrived within " +
                                       std::to_string(timeoutMs) + " ms"));
    }
    return finish(sc::Status::success());
}
