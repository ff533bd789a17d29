// SPDX-License-Identifier: MIT
// HidBpfFilter: loading, attaching and configuring the report filter's
// kernel program through libbpf and its bpftool skeleton.
#include "HidBpfFilter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <bpf/bpf.h>
#include <bpf/btf.h>
#include <bpf/libbpf.h>

#include "sablecoil_filter.skel.h"

namespace {

// The configuration map's value: the program's layout (a spin lock, then the
// configuration), written with BPF_F_LOCK.
struct ConfigValue {
    // Value-initialisation in writeConfiguration leaves this lock zero, and a BPF_F_LOCK update
    // takes the map's own lock, so user space never touches this field.
    bpf_spin_lock lock;
    sc_filter_config config;
};

// libbpf calls return negative codes and errno is positive, so both are folded to a magnitude
// first: -2 and 2 give the same text.
std::string errnoText(int error) {
    return std::strerror(error < 0 ? -error : error);
}

// Only 1 to 8 hex digits, all of them consumed, are accepted, so "0003" gives 3 and "" or "3g"
// fail. A "0x" prefix also fails, because from_chars takes no prefix.
bool parseHex(std::string_view text, std::uint32_t& value) {
    if (text.empty() || text.size() > 8) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    return ec == std::errc() && ptr == end;
}

} // namespace

HidBpfFilter::~HidBpfFilter() {
    detach();
}

sc::Result<bool> HidBpfFilter::kernelHasHidBpf(const std::string& btfPath) {
    btf* kernel = btf__parse_raw(btfPath.c_str());
    if (kernel == nullptr) {
        // errno is copied before the message strings are built, since their allocation may change
        // it.
        const int error = errno;
        return sc::Result<bool>::fail("cannot read the kernel's BTF \"" + btfPath +
                                      "\": " + errnoText(error));
    }
    const bool has = btf__find_by_name_kind(kernel, "hid_bpf_ops", BTF_KIND_STRUCT) >= 0;
    btf__free(kernel);
    return has;
}

sc::Result<std::uint32_t> HidBpfFilter::hidIdFromDeviceName(std::string_view name) {
    // BBBB:VVVV:PPPP.IIII
    const auto fail = [&name] {
        return sc::Result<std::uint32_t>::fail("\"" + std::string(name) +
                                               "\" is not a HID device's name");
    };
    // 16 is the 15-character "BBBB:VVVV:PPPP." prefix plus at least one id digit. For example,
    // "0003:1234:5678.000A" passes these checks and yields 10.
    if (name.size() < 16 || name[4] != ':' || name[9] != ':' || name[14] != '.') {
        return fail();
    }
    std::uint32_t part = 0;
    // The bus, vendor and product fields are only checked for shape here; their values are
    // overwritten in `part` and discarded.
    if (!parseHex(name.substr(0, 4), part) || !parseHex(name.substr(5, 4), part) ||
        !parseHex(name.substr(10, 4), part)) {
        return fail();
    }
    std::uint32_t id = 0;
    if (!parseHex(name.substr(15), id)) {
        return fail();
    }
    return id;
}

std::vector<std::uint32_t> HidBpfFilter::findHidIds(const std::string& devicesDir,
                                                    std::uint16_t vendor, std::uint16_t product) {
    std::vector<std::uint32_t> ids;
    std::error_code error;
    // With the error_code overload, an unreadable directory gives an empty loop and an empty
    // result, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(devicesDir, error)) {
        const std::string name = entry.path().filename().string();
        const sc::Result<std::uint32_t> id = hidIdFromDeviceName(name);
        if (!id) {
            continue;
        }
        std::uint32_t v = 0;
        std::uint32_t p = 0;
        if (parseHex(std::string_view(name).substr(5, 4), v) &&
            parseHex(std::string_view(name).substr(10, 4), p) && v == vendor && p == product) {
            ids.push_back(*id);
        }
    }
    // Directory order is unspecified, so sorting is what makes the order ascending.
    std::sort(ids.begin(), ids.end());
    return ids;
}

sc::Status HidBpfFilter::attach(std::uint32_t hidId) {
    // Detaching first means a second attach replaces the first one, and every failure below leaves
    // the object detached.
    detach();
    // The struct_ops field hid_id is an int, so larger ids would wrap negative when cast.
    if (hidId > static_cast<std::uint32_t>(INT32_MAX)) {
        return sc::Status::fail("hid id " + std::to_string(hidId) + " is out of range");
    }
    sablecoil_filter* skeleton = sablecoil_filter__open();
    if (skeleton == nullptr) {
        return sc::Status::fail("cannot open the filter program: " + errnoText(errno));
    }
    // This must be set between open and load, because the struct_ops map's contents are fixed when
    // it is loaded.
    skeleton->struct_ops.sc_filter_ops->hid_id = static_cast<int>(hidId);
    int error = sablecoil_filter__load(skeleton);
    if (error != 0) {
        sablecoil_filter__destroy(skeleton);
        return sc::Status::fail("the kernel refused the filter program: " + errnoText(error));
    }
    // The struct_ops map's link is the attachment: the program stays on the
    // device while the link exists (and goes with this process).
    bpf_link* link = bpf_map__attach_struct_ops(skeleton->maps.sc_filter_ops);
    if (link == nullptr) {
        // errno is saved before destroy, which may overwrite it.
        const int attachError = errno;
        sablecoil_filter__destroy(skeleton);
        return sc::Status::fail("cannot attach the filter program to hid device " +
                                std::to_string(hidId) + ": " + errnoText(attachError));
    }
    // Both are stored before the ring buffer is made, so the detach() on its failure also removes
    // the link and the skeleton.
    fSkeleton = skeleton;
    fLink = link;
    // `this` is the callback context. Copying is deleted, so the pointer stays valid while the
    // object exists.
    fRing = ring_buffer__new(bpf_map__fd(skeleton->maps.sc_messages), &HidBpfFilter::onRingRecord,
                             this, nullptr);
    if (fRing == nullptr) {
        const int ringError = errno;
        detach();
        return sc::Status::fail("cannot read the filter's messages: " + errnoText(ringError));
    }
    return sc::Status::success();
}

void HidBpfFilter::detach() {
    // The ring buffer goes first, then the link, then the skeleton that owns the maps. Each
    // pointer is nulled, so repeated calls do nothing.
    if (fRing != nullptr) {
        ring_buffer__free(fRing);
        fRing = nullptr;
    }
    if (fLink != nullptr) {
        bpf_link__destroy(fLink);
        fLink = nullptr;
    }
    if (fSkeleton != nullptr) {
        sablecoil_filter__destroy(fSkeleton); // the link goes, and the program with it
        fSkeleton = nullptr;
    }
}

sc::Status HidBpfFilter::writeConfiguration(const sc_filter_config& config) {
    if (fSkeleton == nullptr) {
        return sc::Status::fail("the filter program is not attached");
    }
    // Zeroing the whole value also clears the lock and any padding bytes.
    ConfigValue value{};
    value.config = config;
    const std::uint32_t key = 0;
    const int error = bpf_map__update_elem(fSkeleton->maps.sc_config, &key, sizeof key, &value,
                                           sizeof value, BPF_F_LOCK);
    if (error != 0) {
        return sc::Status::fail("cannot write the filter's configuration: " + errnoText(error));
    }
    return sc::Status::success();
}

int HidBpfFilter::messageFd() const {
    return fRing == nullptr ? -1 : ring_buffer__epoll_fd(fRing);
}

// A record of any other size, or one arriving outside readMessages, is skipped but still returns
// 0, so consuming goes on. memcpy avoids an unaligned read of the record.
int HidBpfFilter::onRingRecord(void* context, void* data, std::size_t size) {
    auto* self = static_cast<HidBpfFilter*>(context);
    if (size != sizeof(std::uint32_t) || self->fOnMessage == nullptr) {
        return 0; // not a message word: skipped
    }
    std::uint32_t word = 0;
    std::memcpy(&word, data, sizeof word);
    (*self->fOnMessage)(word);
    ++self->fRead;
    return 0;
}

sc::Result<int> HidBpfFilter::readMessages(const std::function<void(std::uint32_t)>& onMessage) {
    if (fRing == nullptr) {
        return sc::Result<int>::fail("the filter program is not attached");
    }
    // The pointer refers to the caller's function only for the duration of the consume call, so it
    // is cleared right after. fRead counts only the words handed on, unlike consume's own count.
    fOnMessage = &onMessage;
    fRead = 0;
    const int consumed = ring_buffer__consume(fRing);
    fOnMessage = nullptr;
    if (consumed < 0) {
        return sc::Result<int>::fail("cannot read the filter's messages: " + errnoText(consumed));
    }
    return fRead;
}

std::uint64_t HidBpfFilter::lostMessages() const {
    // The counter lives in the skeleton's bss mapping, which the kernel program updates
    // concurrently. The relaxed atomic load gives a whole value but no ordering with the ring
    // buffer.
    return fSkeleton == nullptr
               ? 0
               : __atomic_load_n(&fSkeleton->bss->sc_messages_lost, __ATOMIC_RELAXED);
}

// Gives false when detached, like lostMessages giving 0.
bool HidBpfFilter::descriptorReplaced() const {
    return fSkeleton != nullptr &&
           __atomic_load_n(&fSkeleton->bss->sc_descriptor_replaced, __ATOMIC_RELAXED) != 0;
}
