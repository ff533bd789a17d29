/* SPDX-License-Identifier: MIT */
/* FilteredReportDescriptor: the report descriptor of the filter's delivered
 * report (eight bytes, then the 16-bit high-resolution wheel), which the
 * kernel program puts in place of the mouse's own. It is the driver host's
 * uhid descriptor (UhidEvents::mouseDescriptor(), which says what each
 * field is for); a unit test keeps the two the same byte for byte. Plain C
 * for the BPF target and the tests. */
#ifndef SABLECOIL_FILTERED_REPORT_DESCRIPTOR_H
#define SABLECOIL_FILTERED_REPORT_DESCRIPTOR_H

#define SC_FILTERED_REPORT_DESCRIPTOR                                                              \
    0x05, 0x01,           /* Usage Page (Generic Desktop) */                                       \
        0x09, 0x02,       /* Usage (Mouse) */                                                      \
        0xA1, 0x01,       /* Collection (Application) */                                           \
        0x09, 0x01,       /* Usage (Pointer) */                                                    \
        0xA1, 0x00,       /* Collection (Physical) */                                              \
        0x05, 0x09,       /* Usage Page (Button) */                                                \
        0x19, 0x01,       /* Usage Minimum (1) */                                                  \
        0x29, 0x08,       /* Usage Maximum (8) */                                                  \
        0x15, 0x00,       /* Logical Minimum (0) */                                                \
        0x25, 0x01,       /* Logical Maximum (1) */                                                \
        0x95, 0x08,       /* Report Count (8) */                                                   \
        0x75, 0x01,       /* Report Size (1) */                                                    \
        0x81, 0x02,       /* Input (Data, Variable, Absolute) */                                   \
        0x05, 0x01,       /* Usage Page (Generic Desktop) */                                       \
        0x09, 0x30,       /* Usage (X) */                                                          \
        0x09, 0x31,       /* Usage (Y) */                                                          \
        0x15, 0x81,       /* Logical Minimum (-127) */                                             \
        0x25, 0x7F,       /* Logical Maximum (127) */                                              \
        0x75, 0x08,       /* Report Size (8) */                                                    \
        0x95, 0x02,       /* Report Count (2) */                                                   \
        0x81, 0x06,       /* Input (Data, Variable, Relative) */                                   \
        0x75, 0x08,       /* Report Size (8) */                                                    \
        0x95, 0x05,       /* Report Count (5) */                                                   \
        0x81, 0x01,       /* Input (Constant): whole detents, 16-bit X and Y */                    \
        0xA1, 0x02,       /* Collection (Logical) */                                               \
        0x09, 0x48,       /* Usage (Resolution Multiplier) */                                      \
        0x15, 0x00,       /* Logical Minimum (0) */                                                \
        0x25, 0x01,       /* Logical Maximum (1) */                                                \
        0x35, 0x78,       /* Physical Minimum (120) */                                             \
        0x45, 0x78,       /* Physical Maximum (120) */                                             \
        0x75, 0x02,       /* Report Size (2) */                                                    \
        0x95, 0x01,       /* Report Count (1) */                                                   \
        0xB1, 0x02,       /* Feature (Data, Variable, Absolute) */                                 \
        0x75, 0x06,       /* Report Size (6) */                                                    \
        0xB1, 0x01,       /* Feature (Constant) */                                                 \
        0x35, 0x00,       /* Physical Minimum (0) */                                               \
        0x45, 0x00,       /* Physical Maximum (0) */                                               \
        0x09, 0x38,       /* Usage (Wheel) */                                                      \
        0x16, 0x01, 0x80, /* Logical Minimum (-32767) */                                           \
        0x26, 0xFF, 0x7F, /* Logical Maximum (32767) */                                            \
        0x75, 0x10,       /* Report Size (16) */                                                   \
        0x95, 0x01,       /* Report Count (1) */                                                   \
        0x81, 0x06,       /* Input (Data, Variable, Relative) */                                   \
        0xC0,             /* End Collection */                                                     \
        0xC0,             /* End Collection */                                                     \
        0xC0,             /* End Collection */

#endif /* SABLECOIL_FILTERED_REPORT_DESCRIPTOR_H */
