// SPDX-License-Identifier: MIT
// HidBpfFilter: the user-space side of the report filter's kernel program
// (sablecoil_filter.bpf.c) for one mouse. It tells whether the running
// kernel takes HID-BPF programs, finds the mouse's hid id in sysfs, loads the
// program (the skeleton bpftool generated) and attaches it to that HID
// device, writes the configuration map (FilterConfiguration: the C++
// filter's values), and reads the
// driver message words the program puts in its ring buffer.
//
// A kernel without HID-BPF is an answer, not a failure: kernelHasHidBpf()
// gives false, and the host keeps the libusb/uhid path for the mouse.
// Detaching (or destroying the object) removes the program; usbhid keeps
// the mouse throughout and the kernel reprobes it with its own descriptor.
#pragma once

#include "Platform/value/Result.h"
#include "ReportFilterCore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sablecoil_filter;
struct ring_buffer;
struct bpf_link;

class HidBpfFilter {
public:
    HidBpfFilter() = default;
    ~HidBpfFilter();
    HidBpfFilter(const HidBpfFilter&) = delete;
    HidBpfFilter& operator=(const HidBpfFilter&) = delete;

    // Whether the kernel whose BTF is at btfPath has the HID-BPF struct_ops
    // type (struct hid_bpf_ops): false for a kernel built without
    // CONFIG_HID_BPF; an error when the BTF cannot be read (no
    // CONFIG_DEBUG_INFO_BTF, or not a BTF file), naming the path.
    static sc::Result<bool> kernelHasHidBpf(const std::string& btfPath = "/sys/kernel/btf/vmlinux");

    // The hid id of a HID device's sysfs name ("0003:VVVV:PPPP.IIII", the id
    // IIII in hex); an error for a name of another shape.
    static sc::Result<std::uint32_t> hidIdFromDeviceName(std::string_view name);
    // The hid ids of the HID devices under devicesDir (/sys/bus/hid/devices)
    // with these USB ids, in ascending order.
    static std::vector<std::uint32_t> findHidIds(const std::string& devicesDir,
                                                 std::uint16_t vendor, std::uint16_t product);

    // Loads the program and attaches it to HID device hidId; an error says
    // which step failed and why (libbpf's message is in the log).
    sc::Status attach(std::uint32_t hidId);
    // Removes the program from the device.
    void detach();
    bool attached() const { return fSkeleton != nullptr; }

    // Writes the configuration the next report works with (under the map's
    // lock: a report sees all of it or none).
    sc::Status writeConfiguration(const sc_filter_config& config);

    // The ring buffer's descriptor, readable when messages wait (-1 when
    // not attached), and the messages read: each word is handed to
    // onMessage in order. Returns how many were read, or an error.
    int messageFd() const;
    sc::Result<int> readMessages(const std::function<void(std::uint32_t)>& onMessage);
    // Messages the program could not queue (the ring buffer was full).
    std::uint64_t lostMessages() const;
    // Whether the program replaced the device's report descriptor (it then
    // filters the device's reports).
    bool descriptorReplaced() const;

private:
    sablecoil_filter* fSkeleton = nullptr;
    bpf_link* fLink = nullptr;
    ring_buffer* fRing = nullptr;
    const std::function<void(std::uint32_t)>* fOnMessage = nullptr;
    int fRead = 0;
    static int onRingRecord(void* context, void* data, std::size_t size);
};
