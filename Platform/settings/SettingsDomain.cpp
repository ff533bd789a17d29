// SPDX-License-Identifier: MIT
// SettingsDomain: the per-user preferences domains as XML property-list files,
// written atomically under a lock and re-read when they change on disk.
#include "Platform/settings/SettingsDomain.h"

#include "Platform/value/PlistCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex sReportMutex;
std::set<std::string> sReported;

// Prints a problem with a settings file once per file, reason and content.
void reportOnce(const QString& path, const QString& reason, std::size_t contentHash) {
    const std::string key =
        path.toStdString() + '\n' + reason.toStdString() + '\n' + std::to_string(contentHash);
    {
        std::lock_guard<std::mutex> guard(sReportMutex);
        if (!sReported.insert(key).second) {
            return;
        }
    }
    std::fprintf(stderr,
                 "Sablecoil: the settings file \"%s\" cannot be used (%s); its settings are "
                 "ignored and the next change moves it aside.\n",
                 qPrintable(path), qPrintable(reason));
    std::fflush(stderr);
}

bool validName(const QString& name) {
    return !name.isEmpty() && name.size() <= 200 && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QChar(0));
}

// Creates every missing folder of `path` with mode 0700.
sc::Status makePath(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return sc::Status::success();
    }
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("") : QStringLiteral(".");
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
            return sc::Status::fail("cannot create the folder " + current.toStdString() + ": " +
                                    std::strerror(errno));
        }
    }
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return sc::Status::fail(path.toStdString() + " is not a folder");
    }
    return sc::Status::success();
}

// An exclusive lock on a domain's lock file, held by this process until the
// object goes away. flock() waiters queue in the kernel (no polling, so a
// busy writer cannot starve another one), and the kernel drops the lock when
// its holder exits or is killed, so no stale lock is ever left behind. The
// lock file itself stays: removing it would let two writers lock different
// files of the same name.
class WriteLock {
public:
    explicit WriteLock(const QString& path) {
        fFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fFd < 0) {
            fError = std::string("cannot open the lock ") + path.toStdString() + ": " +
                     std::strerror(errno);
            return;
        }
        int result = 0;
        while ((result = ::flock(fFd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            fError = std::string("cannot lock ") + path.toStdString() + ": " + std::strerror(errno);
            ::close(fFd);
            fFd = -1;
        }
    }
    ~WriteLock() {
        if (fFd >= 0) {
            ::close(fFd); // releases the lock
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool locked() const { return fFd >= 0; }
    const std::string& error() const { return fError; }

private:
    int fFd = -1;
    std::string fError;
};

// Makes a rename or a new file in `path` durable.
sc::Status syncDirectory(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return sc::Status::fail("cannot open the folder " + path.toStdString() + ": " +
                                std::strerror(errno));
    }
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        return sc::Status::fail("cannot flush the folder " + path.toStdString() + ": " +
                                std::strerror(error));
    }
    return sc::Status::success();
}

} // namespace

SettingsDomain::SettingsDomain(QString name)
    : fName(std::move(name)), fDirectory(directory()), fNameValid(validName(fName)),
      fCache(PlistValue::dictionary()) {}

QString SettingsDomain::directory() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return QDir::cleanPath(base + QStringLiteral("/sablecoil"));
}

QString SettingsDomain::filePath() const {
    return fDirectory + QLatin1Char('/') + fName + QStringLiteral(".plist");
}

SettingsDomain::Stamp SettingsDomain::stampOf(const struct ::stat& st) {
    return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                 static_cast<std::int64_t>(st.st_size),
                 st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec,
                 st.st_ctim.tv_sec * 1000000000ll + st.st_ctim.tv_nsec};
}

SettingsDomain::Stamp SettingsDomain::statStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        return stampOf(st);
    }
    Stamp missing;
    if (errno != ENOENT) {
        missing.size = kInaccessible;
    }
    return missing;
}

SettingsDomain::Stored SettingsDomain::readStored() const {
    Stored stored;
    stored.content = PlistValue::dictionary();
    const QByteArray path = QFile::encodeName(filePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            stored.present = true;
            stored.unreadable = true;
            stored.status = sc::Status::fail(std::strerror(errno));
        }
        return stored;
    }
    stored.present = true;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) != 0) {
        stored.status = sc::Status::fail(std::strerror(errno));
        stored.unreadable = true;
    } else if (!S_ISREG(st.st_mode)) {
        stored.status = sc::Status::fail("not a regular file");
        stored.unreadable = true;
    } else if (static_cast<std::uint64_t>(st.st_size) > PlistCodec::kMaxInputSize) {
        stored.status = sc::Status::fail("larger than " +
                                         std::to_string(PlistCodec::kMaxInputSize >> 20) + " MiB");
    } else {
        stored.stamp = stampOf(st);
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                stored.status = sc::Status::fail(std::strerror(errno));
                stored.unreadable = true;
                break;
            }
            if (n == 0) {
                bytes.resize(done); // the file shrank: parse what is there
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!stored.status) {
        return stored;
    }
    stored.contentHash = std::hash<std::string>{}(bytes);
    sc::Result<PlistValue> value = PlistCodec::readDictionary(bytes);
    if (!value) {
        stored.status = sc::Status::fail(value.message());
        return stored;
    }
    stored.content = std::move(value).value();
    return stored;
}

void SettingsDomain::refresh() {
    if (!fNameValid) {
        fCache = PlistValue::dictionary();
        fCacheStatus =
            sc::Status::fail("invalid settings domain name \"" + fName.toStdString() + "\"");
        return;
    }
    const Stamp now = statStamp(filePath());
    if (fLoaded && now == fStamp && now.size != kInaccessible) {
        return;
    }
    Stored stored = readStored();
    fLoaded = true;
    fStamp = stored.stamp;
    fCache = std::move(stored.content);
    fCacheStatus = stored.status;
    if (!stored.status) {
        reportOnce(filePath(), QString::fromStdString(stored.status.message()), stored.contentHash);
    }
}

PlistValue SettingsDomain::copyAll() {
    refresh();
    return fCache;
}

PlistValue SettingsDomain::copyValue(std::string_view key) {
    refresh();
    return fCache.get(key);
}

bool SettingsDomain::exists() {
    refresh();
    return fCache.size() > 0;
}

sc::Status SettingsDomain::synchronize() {
    fLoaded = false;
    refresh();
    if (!fCacheStatus) {
        return sc::Status::fail("settings file " + filePath().toStdString() + ": " +
                                fCacheStatus.message());
    }
    return sc::Status::success();
}

sc::Status SettingsDomain::setValue(std::string_view key, PlistValue value) {
    PlistValue entries = PlistValue::dictionary();
    entries.set(key, std::move(value));
    return setMultiple(entries);
}

sc::Status SettingsDomain::moveAside(const QString& reason) const {
    const QString path = filePath();
    const QString base = path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'hhmmss"));
    QString target = base;
    for (int n = 2; QFile::exists(target); ++n) {
        target = base + QLatin1Char('-') + QString::number(n);
    }
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0) {
        return sc::Status::fail("cannot move the unusable settings file " + path.toStdString() +
                                " aside: " + std::strerror(errno));
    }
    std::fprintf(stderr,
                 "Sablecoil: moved the unusable settings file \"%s\" (%s) aside to \"%s\".\n",
                 qPrintable(path), qPrintable(reason), qPrintable(target));
    std::fflush(stderr);
    return sc::Status::success();
}

QString SettingsDomain::temporaryPrefix() const {
    return QLatin1Char('.') + fName + QStringLiteral(".plist") + QLatin1String(kTemporaryInfix);
}

void SettingsDomain::removeStrayTemporaries() const {
    // Writers name their temporary file "<prefix>XXXXXX" just before renaming
    // it, and only while they hold the lock; so while this process holds it,
    // any such file was left by a writer that died. Nothing else uses the
    // prefix: a user's "<domain>.plist.backup" or an editor's copy stays.
    const QString prefix = temporaryPrefix();
    const QStringList names = QDir(fDirectory)
                                  .entryList({prefix + QStringLiteral("??????")},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        ::unlink(QFile::encodeName(fDirectory + QLatin1Char('/') + name).constData());
    }
}

sc::Status SettingsDomain::replaceFile(const std::string& bytes) const {
    // The new content goes to a temporary file in the same folder (unnamed
    // with O_TMPFILE where the file system allows it, until fileName() gives
    // it its name), is flushed to disk and renamed over the domain file, so a
    // reader sees the whole old or the whole new file.
    QTemporaryFile file(fDirectory + QLatin1Char('/') + temporaryPrefix() +
                        QStringLiteral("XXXXXX"));
    if (!file.open()) {
        return sc::Status::fail("cannot create a temporary file in " + fDirectory.toStdString() +
                                ": " + file.errorString().toStdString());
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush()) {
        return sc::Status::fail(file.errorString().toStdString());
    }
    int synced = 0;
    while ((synced = ::fsync(file.handle())) != 0 && errno == EINTR) {
    }
    if (synced != 0) {
        return sc::Status::fail(std::string("cannot flush the new file: ") + std::strerror(errno));
    }
    const QString temporary = file.fileName();
    if (temporary.isEmpty() || ::rename(QFile::encodeName(temporary).constData(),
                                        QFile::encodeName(filePath()).constData()) != 0) {
        return sc::Status::fail("cannot replace " + filePath().toStdString() + ": " +
                                std::strerror(errno));
    }
    file.setAutoRemove(false); // it is the domain file now
    return sc::Status::success();
}

sc::Status SettingsDomain::setMultiple(const PlistValue& entries) {
    if (!entries.isDictionary()) {
        return sc::Status::fail("cannot write settings domain " + fName.toStdString() +
                                ": the settings to write are not a dictionary");
    }
    return update([&entries](PlistValue& stored) {
        for (const auto& [key, value] : entries.dict()) {
            if (value.isNone()) {
                stored.remove(key);
            } else if (const PlistValue* existing = stored.find(key);
                       !existing || *existing != value) {
                stored.set(key, value);
            }
        }
        return sc::Status::success();
    });
}

sc::Status SettingsDomain::update(const Change& change) {
    const std::string where = "cannot write settings domain " + fName.toStdString() + ": ";
    if (!fNameValid) {
        return sc::Status::fail(where + "invalid domain name");
    }
    if (sc::Status s = makePath(fDirectory); !s) {
        return sc::Status::fail(where + s.message());
    }

    const QString path = filePath();
    WriteLock lock(path + QStringLiteral(".lock"));
    if (!lock.locked()) {
        return sc::Status::fail(where + lock.error());
    }

    removeStrayTemporaries();

    // Change what is stored now, not what this object read before.
    Stored stored = readStored();
    if (stored.unreadable) {
        return sc::Status::fail(where + path.toStdString() + ": " + stored.status.message());
    }
    PlistValue merged = stored.content;
    if (sc::Status s = change(merged); !s) {
        return sc::Status::fail(where + s.message());
    }
    if (!merged.isDictionary()) {
        return sc::Status::fail(where + "the settings to write are not a dictionary");
    }
    const bool changed = !stored.status || !stored.present || merged != stored.content;

    if (changed) {
        sc::Result<std::string> xml = PlistCodec::writeXml(merged);
        if (!xml) {
            return sc::Status::fail(where + xml.message());
        }
        // Never store what the reader refuses: a file over the size limit
        // would be set aside and the domain reset at its next read.
        if (xml->size() > PlistCodec::kMaxInputSize) {
            return sc::Status::fail(where + "the settings would take " +
                                    std::to_string(xml->size() >> 20) + " MiB, more than the " +
                                    std::to_string(PlistCodec::kMaxInputSize >> 20) +
                                    " MiB a settings file may hold; nothing was written");
        }
        // An unusable file is moved aside as it is (the user's own bytes),
        // only once the new content is known to be writable.
        if (!stored.status) {
            if (sc::Status s = moveAside(QString::fromStdString(stored.status.message())); !s) {
                return sc::Status::fail(where + s.message());
            }
        }
        if (sc::Status s = replaceFile(*xml); !s) {
            return sc::Status::fail(where + s.message());
        }
        if (sc::Status s = syncDirectory(fDirectory); !s) {
            return sc::Status::fail(where + s.message());
        }
    }

    // What is on disk now is what this object holds (no other writer can have
    // replaced it while the lock is held).
    fCache = std::move(merged);
    fCacheStatus = sc::Status::success();
    fStamp = statStamp(path);
    fLoaded = true;
    return sc::Status::success();
}
