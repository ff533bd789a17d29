/* SPDX-License-Identifier: MIT */
/* The report filter as a HID-BPF program (struct_ops hid_bpf_ops), attached
 * by the user-space loader (HidBpfFilter) to one mouse's HID device by its
 * hid id. Each input report is filtered where it arrives, before hid-input
 * parses it: ReportFilterCore's per-report work on the configuration user
 * space wrote (map sc_config), the state kept between reports (sc_state),
 * the driver message words to user space through a ring buffer
 * (sc_messages). The mouse's report descriptor is replaced by the filtered
 * report's (the 16-bit high-resolution wheel after the eight bytes).
 *
 * One loaded object serves one device: the maps are that device's. */
#include <linux/bpf.h>
#include <linux/types.h>

#include <bpf/bpf_helpers.h>
#include <bpf/bpf_tracing.h>

#include "FilteredReportDescriptor.h"
#include "HidBpfKernel.h"
#include "ReportFilterCore.h"

char LICENSE[] SEC("license") = "GPL";

/* The configuration, written by user space with BPF_F_LOCK: one report works
 * with one copy taken under the lock, never half of an update. */
struct sc_config_value {
    struct bpf_spin_lock lock;
    struct sc_filter_config config;
};

struct {
    __uint(type, BPF_MAP_TYPE_ARRAY);
    __uint(max_entries, 1);
    __type(key, __u32);
    __type(value, struct sc_config_value);
} sc_config SEC(".maps");

struct {
    __uint(type, BPF_MAP_TYPE_ARRAY);
    __uint(max_entries, 1);
    __type(key, __u32);
    __type(value, struct sc_filter_state);
} sc_state SEC(".maps");

/* Message words (one __u32 each) for the driver host. */
struct {
    __uint(type, BPF_MAP_TYPE_RINGBUF);
    __uint(max_entries, 4096);
} sc_messages SEC(".maps");

/* Whether the descriptor was replaced: reports of a device whose descriptor
 * was not are passed on untouched. Also read by the loader. */
__u32 sc_descriptor_replaced = 0;
/* Messages that found the ring buffer full (user space not reading). */
__u64 sc_messages_lost = 0;

static const __u8 sc_descriptor[] = {SC_FILTERED_REPORT_DESCRIPTOR};

SEC("struct_ops/hid_rdesc_fixup")
int BPF_PROG(sc_rdesc_fixup, struct hid_bpf_ctx* hctx) {
    __u8* data = hid_bpf_get_data(hctx, 0, SC_HID_MAX_DESCRIPTOR_SIZE);
    __u32 i;
    if (!data) {
        return 0; /* keep the device's own */
    }
    for (i = 0; i < sizeof sc_descriptor; ++i) {
        data[i] = sc_descriptor[i];
    }
    sc_descriptor_replaced = 1;
    return sizeof sc_descriptor;
}

SEC("struct_ops/hid_device_event")
int BPF_PROG(sc_device_event, struct hid_bpf_ctx* hctx, enum hid_report_type type, __u64 source) {
    const __u32 zero = 0;
    struct sc_config_value* stored;
    struct sc_filter_state* state;
    struct sc_filter_config config;
    struct sc_filter_output out;
    __u8 report[SC_REPORT_LENGTH];
    __u8* data;
    __s32 size;
    __u32 i;

    if (type != HID_INPUT_REPORT || !sc_descriptor_replaced) {
        return 0;
    }
    size = hctx->size;
    if (size < SC_REPORT_LENGTH) {
        return 0; /* not a report the filter knows: passed on as it came */
    }
    /* The delivered report may be two bytes longer than the mouse's: the
     * kernel's buffer is sized for the replaced descriptor's report. */
    data = hid_bpf_get_data(hctx, 0, SC_DELIVERED_LENGTH);
    stored = bpf_map_lookup_elem(&sc_config, &zero);
    state = bpf_map_lookup_elem(&sc_state, &zero);
    if (!data || !stored || !state) {
        return 0;
    }
    bpf_spin_lock(&stored->lock);
    config = stored->config;
    bpf_spin_unlock(&stored->lock);

    for (i = 0; i < SC_REPORT_LENGTH; ++i) {
        report[i] = data[i];
    }
    if (sc_filter_report(report, (__u32)size, &config, state, &out) != 0) {
        return 0;
    }
    for (i = 0; i < SC_MAX_MESSAGES; ++i) {
        if (i < out.message_count &&
            bpf_ringbuf_output(&sc_messages, &out.messages[i], sizeof out.messages[i], 0) != 0) {
            __sync_fetch_and_add(&sc_messages_lost, 1);
        }
    }
    for (i = 0; i < SC_DELIVERED_LENGTH; ++i) {
        data[i] = out.report[i];
    }
    /* A double click's press is delivered; its replay (release, press) is
     * not injected yet. */
    return (int)out.length;
}

SEC(".struct_ops.link")
struct hid_bpf_ops sc_filter_ops = {
    .hid_device_event = (void*)sc_device_event,
    .hid_rdesc_fixup = (void*)sc_rdesc_fixup,
};
