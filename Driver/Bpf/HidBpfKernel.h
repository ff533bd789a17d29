/* SPDX-License-Identifier: MIT */
/* HidBpfKernel: the few kernel types the report filter's kernel program uses,
 * declared by hand instead of a vmlinux.h (docs/decisions.md says why).
 *
 * struct hid_bpf_ctx is read with CO-RE (preserve_access_index): libbpf
 * relocates each field access against the running kernel's BTF, so the
 * declaration needs only the fields read, not the kernel's layout. struct
 * hid_bpf_ops is the struct_ops type the program fills in; libbpf matches
 * its members to the kernel's by name when it loads the program. Layouts as
 * of Linux 6.11 (struct_ops HID-BPF) to 6.12. */
#ifndef SABLECOIL_HID_BPF_KERNEL_H
#define SABLECOIL_HID_BPF_KERNEL_H

enum hid_report_type {
    HID_INPUT_REPORT = 0,
    HID_OUTPUT_REPORT = 1,
    HID_FEATURE_REPORT = 2,
};

struct hid_device;

struct hid_bpf_ctx {
    struct hid_device* hid;
    __u32 allocated_size;
    union {
        __s32 retval;
        __s32 size;
    };
} __attribute__((preserve_access_index));

struct hid_bpf_ops {
    int hid_id;
    __u32 flags;
    int (*hid_device_event)(struct hid_bpf_ctx* ctx, enum hid_report_type report_type,
                            __u64 source);
    int (*hid_rdesc_fixup)(struct hid_bpf_ctx* ctx);
};

/* The largest report descriptor the HID core takes (HID_MAX_DESCRIPTOR_SIZE). */
#define SC_HID_MAX_DESCRIPTOR_SIZE 4096

/* The data of the report (or descriptor) being processed: NULL unless
 * offset + size fits the kernel's buffer for it. */
extern __u8* hid_bpf_get_data(struct hid_bpf_ctx* ctx, unsigned int offset,
                              const __u64 size) __ksym;

#endif /* SABLECOIL_HID_BPF_KERNEL_H */
