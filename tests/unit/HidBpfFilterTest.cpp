// SPDX-License-Identifier: MIT
// Tests of the HID-BPF program's loader where no HID-BPF kernel is needed:
// the kernel probe on BTF files made with libbpf (with and without the
// struct_ops type, and a file that is not BTF), the hid id from a HID
// device's sysfs name, the mouse's devices in a sysfs folder, and the
// failures of a loader that is not attached.
#include "HidBpfFilter.h"

#include <gtest/gtest.h>

#include <bpf/btf.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A unique folder for one test, removed with everything in it when the object goes out of scope.
// If mkdtemp fails, the path is empty, which is why each test asserts on it first.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer.
        std::string pattern = (fs::temp_directory_path() / "hidbpf-XXXXXX").string();
        fPath = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir() {
        // The error_code overload of remove_all reports failure instead of throwing, so the
        // destructor cannot throw.
        std::error_code error;
        fs::remove_all(fPath, error);
    }
    const std::string& path() const { return fPath; }

private:
    std::string fPath;
};

// A raw BTF file with one int and, when named, one struct of that name.
std::string writeBtf(const std::string& dir, const char* structName) {
    // EXPECT rather than ASSERT is used here because gtest's ASSERT macros only work in functions
    // that return void.
    btf* b = btf__new_empty();
    EXPECT_NE(b, nullptr);
    const int intType = btf__add_int(b, "int", 4, BTF_INT_SIGNED);
    EXPECT_GT(intType, 0);
    if (structName != nullptr) {
        // The struct is 4 bytes with one int field named hid_id at bit offset 0. The trailing 0 of
        // btf__add_field means the field is not a bitfield.
        EXPECT_GT(btf__add_struct(b, structName, 4), 0);
        EXPECT_EQ(btf__add_field(b, "hid_id", intType, 0, 0), 0);
    }
    std::uint32_t size = 0;
    // The raw bytes belong to the btf object, so they are written out before btf__free.
    const void* data = btf__raw_data(b, &size);
    // The file is named after the struct, or "none", so each call in the same folder writes a file
    // of its own.
    std::string path = dir + "/" + (structName != nullptr ? structName : "none") + ".btf";
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), size);
    btf__free(b);
    return path;
}

// Only a struct named exactly hid_bpf_ops counts. A file with a differently named struct, or with
// no struct, is still read successfully but answers false.
TEST(HidBpfFilter, KernelProbeFindsTheStructOpsType) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const sc::Result<bool> with =
        HidBpfFilter::kernelHasHidBpf(writeBtf(dir.path(), "hid_bpf_ops"));
    ASSERT_TRUE(with.ok()) << with.message();
    EXPECT_TRUE(*with);
    const sc::Result<bool> other = HidBpfFilter::kernelHasHidBpf(writeBtf(dir.path(), "bpf_ops"));
    ASSERT_TRUE(other.ok()) << other.message();
    EXPECT_FALSE(*other);
    const sc::Result<bool> none = HidBpfFilter::kernelHasHidBpf(writeBtf(dir.path(), nullptr));
    ASSERT_TRUE(none.ok()) << none.message();
    EXPECT_FALSE(*none);
}

// A file that is not BTF and a path that does not exist both fail, and the message names the path,
// so the two outcomes are told apart from a plain false.
TEST(HidBpfFilter, KernelProbeSaysWhyItCannotTell) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string notBtf = dir.path() + "/vmlinux";
    std::ofstream(notBtf) << "not a BTF file at all";
    for (const std::string& path : {notBtf, dir.path() + "/missing"}) {
        const sc::Result<bool> result = HidBpfFilter::kernelHasHidBpf(path);
        ASSERT_FALSE(result.ok()) << path;
        EXPECT_NE(result.message().find(path), std::string::npos) << result.message();
    }
}

struct NameCase {
    const char* name;
    bool ok;
    std::uint32_t id;
};

// The id is the hex text after the dot of bus:vendor:product.id, up to eight hex digits, so
// "1234ABCD" gives 0x1234ABCD while nine digits are refused. An empty id, a non-hex digit, a wrong
// separator or a non-hex vendor are refused, and the message quotes the name.
TEST(HidBpfFilter, HidIdFromTheDeviceName) {
    const NameCase cases[] = {
        {"0003:1234:5678.000A", true, 0x0A},
        {"0003:1234:5678.FFFF", true, 0xFFFF},
        {"0005:046D:B01A.0001", true, 1},
        {"0003:1234:5678.1234ABCD", true, 0x1234ABCD},
        {"0003:1234:5678.", false, 0},
        {"0003:1234:5678.000G", false, 0},
        {"0003:1234:5678.123456789", false, 0},
        {"0003-1234:5678.0001", false, 0},
        {"0003:12x4:5678.0001", false, 0},
        {"hidraw0", false, 0},
        {"", false, 0},
    };
    for (const NameCase& c : cases) {
        const sc::Result<std::uint32_t> id = HidBpfFilter::hidIdFromDeviceName(c.name);
        ASSERT_EQ(id.ok(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(*id, c.id) << c.name;
        } else {
            EXPECT_NE(id.message().find(c.name), std::string::npos) << id.message();
        }
    }
}

// Only folders with vendor 1E7D, product 2E22 and a hex id match. Those are ids 000C and 0003,
// returned as {3, 12} in ascending order. The other product, the other vendor, the non-hex "zz" id
// and "unrelated" are skipped.
TEST(HidBpfFilter, FindsTheMouseDevicesByTheirUsbIds) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const char* name : {"0003:1E7D:2E22.000C", "0003:1E7D:2E22.0003", "0003:1E7D:2E23.0004",
                             "0003:1E7E:2E22.0005", "0003:1E7D:2E22.zz", "unrelated"}) {
        fs::create_directory(dir.path() + "/" + name);
    }
    EXPECT_EQ(HidBpfFilter::findHidIds(dir.path(), 0x1E7D, 0x2E22),
              (std::vector<std::uint32_t>{3, 12}));
    // A folder that does not exist yields an empty list rather than a failure.
    EXPECT_TRUE(HidBpfFilter::findHidIds(dir.path() + "/missing", 0x1E7D, 0x2E22).empty());
}

// A filter that was never attached has no message descriptor (-1), and both writing a
// configuration and reading messages fail.
TEST(HidBpfFilter, NotAttachedSaysSo) {
    HidBpfFilter filter;
    EXPECT_FALSE(filter.attached());
    EXPECT_EQ(filter.messageFd(), -1);
    const sc_filter_config config{};
    const sc::Status written = filter.writeConfiguration(config);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find("not attached"), std::string::npos) << written.message();
    const sc::Result<int> read = filter.readMessages([](std::uint32_t) {});
    ASSERT_FALSE(read.ok());
    // A hid id beyond the kernel's int is refused before anything is loaded.
    const sc::Status attached = filter.attach(0x80000000u);
    // 0x80000000 is one past the largest 32-bit signed int, so attach refuses it, and the filter
    // stays unattached.
    ASSERT_FALSE(attached.ok());
    EXPECT_NE(attached.message().find("out of range"), std::string::npos) << attached.message();
    EXPECT_FALSE(filter.attached());
}

} // namespace
