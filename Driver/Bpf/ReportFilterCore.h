/* SPDX-License-Identifier: MIT */
/* ReportFilterCore: the report filter's per-report work in C, for the kernel
 * program (sablecoil_filter.bpf.c, compiled for clang's BPF target) and for
 * the unit tests, which compile the same functions for the build machine and
 * compare what they deliver and tell with the C++ filter
 * (OrvixSablecoilDriver) byte for byte.
 *
 * It mirrors the C++ filter's steps: the configuration snapshot, motion
 * scaling, button attribution (held inputs released first), wheel scaling
 * with its carries, and the delivered report. What differs is only what the
 * BPF target asks for: no signed division (magnitudes are divided), no
 * function pointers, loops with constant bounds, and the messages collected
 * in the output instead of sent (the kernel program puts them in its ring
 * buffer). A double-click input sets `replay`; the test side delivers the
 * three reports as the C++ filter does, the kernel side does not replay yet.
 *
 * The kernel's fixed-width types (__u8 ... __s64) come from <linux/types.h>.
 * Plain C that is also C++; no allocation, no I/O. */
#ifndef SABLECOIL_REPORT_FILTER_CORE_H
#define SABLECOIL_REPORT_FILTER_CORE_H

#include <linux/types.h>

/* Every function is inlined: a BPF call takes at most five arguments. */
#define SC_INLINE static inline __attribute__((always_inline))

#define SC_INPUT_COUNT 7
#define SC_REPORT_LENGTH 8
#define SC_DELIVERED_LENGTH 10
#define SC_WHEEL_HI_RES_OFFSET 8
#define SC_WHEEL_DETENT_UNITS 120
#define SC_MAX_WHEEL_HI_RES 15240 /* 127 detents: the 8-bit wheel byte's range */
#define SC_HI_RES_PER_SPEED_UNIT (SC_WHEEL_DETENT_UNITS / 10)
#define SC_UNCHANGED_SENSITIVITY 0xA0000u
#define SC_HALF_FIXED 0x8000
#define SC_PROFILE_BUTTON_BIT 0x80
/* The most messages one report tells: a key input's release, an on-the-fly
 * input's release and the inputs still held. */
#define SC_MAX_MESSAGES 4

#define SC_INPUT_WHEEL_UP 5
#define SC_INPUT_WHEEL_DOWN 6

/* Map types (a button mapping record's first byte). */
#define SC_TYPE_CLICK 0
#define SC_TYPE_MENU 1
#define SC_TYPE_DOUBLE_CLICK 2
#define SC_TYPE_KEY 3
#define SC_TYPE_MACRO 4
#define SC_TYPE_MACRO_OTFS 5
#define SC_TYPE_DPI_SET 6
#define SC_TYPE_PROFILE_SWITCH 7
#define SC_TYPE_OTFS 8
#define SC_TYPE_PASS_THROUGH 9
#define SC_TYPE_SCROLL_UP 10
#define SC_TYPE_SCROLL_DOWN 11
#define SC_TYPE_BUTTON_OFF 12

/* Message word flags and the input of a message without one. */
#define SC_MSG_NESTED_ACTION 0x01
#define SC_MSG_OTFS_BEGIN 0x02
#define SC_MSG_OTFS_END 0x04
#define SC_MSG_PROFILE_BUTTON 0x08
#define SC_MSG_KEY_UP 0x10
#define SC_MSG_NO_INPUT 0xFF

/* What is held from one report to the next (the C++ filter's HeldInput). */
#define SC_HELD_NONE 0
#define SC_HELD_KEY 1
#define SC_HELD_OTFS 2
#define SC_HELD_MACRO_OTFS 3
#define SC_HELD_KEY_AND_OTFS 4
#define SC_HELD_KEY_AND_MACRO_OTFS 5

/* The configuration user space writes (the C++ filter's properties). A
 * sensitivity of 0 (never set) counts as unchanged. */
struct sc_filter_config {
    __u32 types[SC_INPUT_COUNT];
    __u32 restore_type;
    __u32 sensitivity_x;
    __u32 sensitivity_y;
    __u32 wheel_speed;
    __u8 left_handed;
    __u8 otfs_enabled;
    __u8 primary_button; /* the double click's button bit: 1, or 2 left-handed */
    __u8 reserved;
};

/* What the report path keeps from one report to the next. */
struct sc_filter_state {
    __u8 last_buttons;
    __u8 held;
    __u8 held_otfs_button;
    __u8 held_key_button;
    __u32 held_otfs_restore;
    __s32 wheel_carry;       /* below one high-resolution unit, in 1/65536 */
    __s32 wheel_detent_rest; /* below one detent, in units */
};

/* One report's result: the report to deliver, and the messages to tell. */
struct sc_filter_output {
    __u8 report[SC_DELIVERED_LENGTH];
    __u8 replay;         /* a double click: deliver report with replay_primary,
                            then with 0, then report */
    __u8 replay_primary; /* the button the replay presses */
    __u32 length;
    __u32 message_count;
    __u32 messages[SC_MAX_MESSAGES];
};

struct sc_snapshot {
    __u32 ids[SC_INPUT_COUNT];
    __u32 types[SC_INPUT_COUNT];
    __u32 restore_type;
    __u32 wheel_speed;
    int otfs_enabled;
    int primary;
    int held_key_input;
    int held_otfs_input;
};

struct sc_buttons {
    int has_out;
    __u8 out;
    int replay;
    __u8 replay_primary;
    int consume_wheel;
};

struct sc_attribution {
    int input;
    __u32 flags;
    int send;
    int has_out;
    __u8 out;
    int otfs_wheel;
    int wheel_button;
    int replay;
    __u8 primary;
};

/* Input index to buttons-byte bit; the wheel inputs have none. */
SC_INLINE __u32 sc_input_bit(int left_handed, int input) {
    switch (input) {
    case 0:
        return left_handed ? 0x02 : 0x01;
    case 1:
        return left_handed ? 0x01 : 0x02;
    case 2:
        return 0x04;
    case 3:
        return 0x10;
    case 4:
        return 0x08;
    default:
        return 0;
    }
}

SC_INLINE int sc_is_otfs_type(__u32 t) {
    return t == SC_TYPE_MACRO_OTFS || t == SC_TYPE_OTFS;
}

SC_INLINE int sc_is_click_or_menu(__u32 t) {
    return t == SC_TYPE_CLICK || t == SC_TYPE_MENU;
}

SC_INLINE int sc_is_scroll_type(__u32 t) {
    return t == SC_TYPE_SCROLL_UP || t == SC_TYPE_SCROLL_DOWN;
}

SC_INLINE int sc_holds_key(__u8 held) {
    return held == SC_HELD_KEY || held == SC_HELD_KEY_AND_OTFS ||
           held == SC_HELD_KEY_AND_MACRO_OTFS;
}

SC_INLINE __u32 sc_held_otfs_type(__u8 held) {
    if (held == SC_HELD_OTFS || held == SC_HELD_KEY_AND_OTFS) {
        return SC_TYPE_OTFS;
    }
    if (held == SC_HELD_MACRO_OTFS || held == SC_HELD_KEY_AND_MACRO_OTFS) {
        return SC_TYPE_MACRO_OTFS;
    }
    return 0;
}

SC_INLINE __u8 sc_held_state(int key, __u32 otfs_type) {
    if (otfs_type == SC_TYPE_OTFS) {
        return key ? SC_HELD_KEY_AND_OTFS : SC_HELD_OTFS;
    }
    if (otfs_type == SC_TYPE_MACRO_OTFS) {
        return key ? SC_HELD_KEY_AND_MACRO_OTFS : SC_HELD_MACRO_OTFS;
    }
    return key ? SC_HELD_KEY : SC_HELD_NONE;
}

SC_INLINE void sc_hold_key(struct sc_filter_state* st, __u8 bit) {
    st->held_key_button = bit;
    st->held = sc_held_state(bit != 0, sc_held_otfs_type(st->held));
}

SC_INLINE void sc_hold_otfs(struct sc_filter_state* st, __u8 bit, __u32 type, __u32 restore) {
    if (st->held_otfs_button != bit) {
        st->held_otfs_restore = restore;
        st->held = sc_held_state(sc_holds_key(st->held), bit != 0 ? type : 0);
    }
    st->held_otfs_button = bit;
}

SC_INLINE void sc_release_key(struct sc_filter_state* st) {
    st->held_key_button = 0;
    st->held = sc_held_state(0, sc_held_otfs_type(st->held));
}

SC_INLINE void sc_release_otfs(struct sc_filter_state* st) {
    st->held_otfs_button = 0;
    st->held = sc_held_state(sc_holds_key(st->held), 0);
}

SC_INLINE int sc_highest_input_with_bit(const __u32* ids, __u32 bits) {
    int i;
    for (i = SC_INPUT_COUNT - 1; i >= 0; --i) {
        if (ids[i] & bits) {
            return i;
        }
    }
    return -1;
}

SC_INLINE void sc_tell(struct sc_filter_output* out, __s8 wheel, int input, __u32 flags) {
    const __u32 u = input < 0 ? SC_MSG_NO_INPUT : (__u32)input;
    if (out->message_count < SC_MAX_MESSAGES) {
        out->messages[out->message_count] =
            (__u32)(__u8)wheel | (u & 0xFFu) << 8 | (flags & 0xFFu) << 16;
        out->message_count++;
    }
}

SC_INLINE void sc_take_snapshot(const struct sc_filter_config* cfg,
                                const struct sc_filter_state* st, struct sc_snapshot* c) {
    __u32 otfs_type;
    int i;
    for (i = 0; i < SC_INPUT_COUNT; ++i) {
        c->ids[i] = sc_input_bit(cfg->left_handed != 0, i);
        c->types[i] = cfg->types[i];
    }
    c->restore_type = cfg->restore_type;
    c->wheel_speed = cfg->wheel_speed;
    c->otfs_enabled = cfg->otfs_enabled != 0;
    c->primary = cfg->primary_button == 2 ? 2 : 1;
    c->held_key_input = -1;
    c->held_otfs_input = -1;
    if (sc_holds_key(st->held)) {
        c->held_key_input = sc_highest_input_with_bit(c->ids, st->held_key_button);
        if (c->held_key_input >= 0 && c->held_key_input < SC_INPUT_COUNT) {
            c->types[c->held_key_input] = SC_TYPE_KEY;
        }
    }
    otfs_type = sc_held_otfs_type(st->held);
    if (otfs_type != 0) {
        c->held_otfs_input = sc_highest_input_with_bit(c->ids, st->held_otfs_button);
        if (c->held_otfs_input >= 0 && c->held_otfs_input < SC_INPUT_COUNT) {
            c->types[c->held_otfs_input] = otfs_type;
        }
    }
}

/* 16-bit motion to the 8-bit fields, never -128. */
SC_INLINE __s8 sc_clamp_byte(__s16 v) {
    if (v >= 128) {
        return 127;
    }
    if (v <= -128) {
        return -127;
    }
    return (__s8)v;
}

/* One axis: value × factor / 10.0, rounded half up, never 0 for a non-zero
 * value, symmetric in the sign, held at 32767. */
SC_INLINE __s16 sc_filter_axis(__s16 value, __u32 factor) {
    __u64 scale;
    __u64 magnitude;
    __u64 q;
    if (factor == 0) {
        factor = SC_UNCHANGED_SENSITIVITY; /* never set */
    }
    if (value == 0) {
        return 0;
    }
    if (factor == SC_UNCHANGED_SENSITIVITY) {
        return value;
    }
    scale = (__u64)factor * 65536 / SC_UNCHANGED_SENSITIVITY;
    magnitude = value < 0 ? (__u64)(-(__s64)value) : (__u64)value;
    q = (magnitude * scale + SC_HALF_FIXED) >> 16;
    if (q == 0) {
        return value > 0 ? 1 : -1;
    }
    if (q > 32767) {
        q = 32767;
    }
    return value > 0 ? (__s16)q : (__s16)(-(__s64)q);
}

/* Motion from report into r (which may be the same bytes); whether the
 * mouse moved. */
SC_INLINE int sc_scale_motion(const __u8* report, __u8* r, const struct sc_filter_config* cfg) {
    __s16 x = (__s16)(report[4] | report[5] << 8);
    __s16 y = (__s16)(report[6] | report[7] << 8);
    const int moved = x != 0 || y != 0;
    __s8 x8;
    __s8 y8;
    y = (__s16)(-y);
    x = sc_filter_axis(x, cfg->sensitivity_x);
    y = sc_filter_axis(y, cfg->sensitivity_y);
    x8 = sc_clamp_byte(x);
    y8 = sc_clamp_byte(y);
    y = (__s16)(-y);
    r[1] = (__u8)x8;
    r[4] = (__u8)x;
    r[5] = (__u8)((__u16)x >> 8);
    r[2] = (__u8)y8;
    r[6] = (__u8)y;
    r[7] = (__u8)((__u16)y >> 8);
    return moved;
}

/* n / 65536 rounded toward zero, without signed division. */
SC_INLINE __s64 sc_div_fixed(__s64 n) {
    const __u64 magnitude = n < 0 ? (__u64)(-n) : (__u64)n;
    const __s64 whole = (__s64)(magnitude >> 16);
    return n < 0 ? -whole : whole;
}

/* One non-zero wheel step in high-resolution units with the carry added,
 * rounded toward zero; the rest goes back to carry. */
SC_INLINE __s32 sc_wheel_units(__s8 step, __u32 speed, int reversed, __s32* carry) {
    const __s64 magnitude = step < 0 ? -(__s64)step : (__s64)step;
    const __s64 units = magnitude * (__s64)speed * SC_HI_RES_PER_SPEED_UNIT;
    const __s64 n = (((step < 0) != (reversed != 0)) ? -units : units) + *carry;
    const __s64 whole = sc_div_fixed(n);
    *carry = (__s32)(n - whole * 65536);
    if (whole > SC_MAX_WHEEL_HI_RES || whole < -SC_MAX_WHEEL_HI_RES) {
        *carry = 0;
        return whole > 0 ? SC_MAX_WHEEL_HI_RES : -SC_MAX_WHEEL_HI_RES;
    }
    return (__s32)whole;
}

SC_INLINE int sc_wheel_reversed(__s8 step, __u32 up_type, __u32 down_type) {
    return step > 0 ? up_type == SC_TYPE_SCROLL_DOWN : down_type == SC_TYPE_SCROLL_UP;
}

/* The scrolling of one report: high-resolution units and whole detents. */
SC_INLINE void sc_scale_wheel(__s8 w, const struct sc_snapshot* c, struct sc_filter_state* st,
                              __s32* hi_res, __s32* detents) {
    __s32 rest;
    __u32 magnitude;
    __s32 whole;
    *hi_res = sc_wheel_units(
        w, c->wheel_speed,
        sc_wheel_reversed(w, c->types[SC_INPUT_WHEEL_UP], c->types[SC_INPUT_WHEEL_DOWN]),
        &st->wheel_carry);
    *detents = 0;
    rest = st->wheel_detent_rest + *hi_res;
    if (rest >= SC_WHEEL_DETENT_UNITS || rest <= -SC_WHEEL_DETENT_UNITS) {
        magnitude = rest < 0 ? (__u32)(-rest) : (__u32)rest;
        whole = (__s32)(magnitude / SC_WHEEL_DETENT_UNITS);
        *detents = rest < 0 ? -whole : whole;
        rest -= *detents * SC_WHEEL_DETENT_UNITS;
    }
    st->wheel_detent_rest = rest;
}

/* Attributes buttons byte b (and wheel step w) to one input and maps it by
 * that input's type; arms the held key and on-the-fly inputs. */
SC_INLINE void sc_attribute(struct sc_attribution* a, __u8 b, __s8 w, const struct sc_snapshot* c,
                            struct sc_filter_state* st, __u8 last_buttons, __u32 flags, int moved,
                            int wheel_turned) {
    int first = -1;
    int second = -1;
    int u = -1;
    int i;
    __u32 t;
    __u8 bit;

    a->input = -1;
    a->flags = flags;
    a->send = 0;
    a->has_out = 0;
    a->out = 0;
    a->otfs_wheel = 0;
    a->wheel_button = 0;
    a->replay = 0;
    a->primary = 0;

    for (i = 0; i < SC_INPUT_COUNT; ++i) {
        if ((c->ids[i] & b) == 0) {
            continue;
        }
        if (first < 0) {
            first = i;
        } else if (second < 0) {
            second = i;
        }
        if (sc_is_otfs_type(c->types[i]) || (c->ids[i] & last_buttons) == 0) {
            u = i;
        }
    }

    if (b == 0) {
        if (w > 0 && !sc_is_scroll_type(c->types[SC_INPUT_WHEEL_UP])) {
            u = SC_INPUT_WHEEL_UP;
            a->wheel_button = 1;
            wheel_turned = 0;
        } else if (w < 0 && !sc_is_scroll_type(c->types[SC_INPUT_WHEEL_DOWN])) {
            u = SC_INPUT_WHEEL_DOWN;
            a->wheel_button = 1;
            wheel_turned = 0;
        }
    }
    if (u < 0 && first >= 0) {
        u = first;
    }
    a->input = u;

    if (u < 0 || u >= SC_INPUT_COUNT) {
        if (b & SC_PROFILE_BUTTON_BIT) {
            a->flags |= SC_MSG_PROFILE_BUTTON;
            a->send = 1;
        }
        return;
    }

    t = c->types[u];
    bit = (__u8)c->ids[u];
    if (sc_is_otfs_type(t) && sc_held_otfs_type(st->held) == 0 &&
        (a->flags & SC_MSG_OTFS_END) == 0) {
        a->flags |= SC_MSG_OTFS_BEGIN;
    }
    switch (t) {
    case SC_TYPE_CLICK:
        a->out = (__u8)c->ids[0];
        a->has_out = 1;
        if ((first >= 0 && first < SC_INPUT_COUNT && c->types[first] == SC_TYPE_MENU) ||
            (second >= 0 && second < SC_INPUT_COUNT && c->types[second] == SC_TYPE_MENU)) {
            a->out |= (__u8)c->ids[1];
        }
        break;
    case SC_TYPE_MENU:
        a->out = (__u8)c->ids[1];
        a->has_out = 1;
        if ((first >= 0 && first < SC_INPUT_COUNT && c->types[first] == SC_TYPE_CLICK) ||
            (second >= 0 && second < SC_INPUT_COUNT && c->types[second] == SC_TYPE_CLICK)) {
            a->out |= (__u8)c->ids[0];
        }
        break;
    case SC_TYPE_DOUBLE_CLICK:
        if (moved || wheel_turned) {
            a->out = 0;
            a->has_out = 1;
        } else {
            a->primary = (__u8)c->primary;
            a->out = a->primary;
            a->has_out = 1;
            a->replay = 1;
        }
        break;
    case SC_TYPE_KEY:
        if (sc_holds_key(st->held)) {
            a->out = 0;
            a->has_out = 1;
        } else {
            sc_hold_key(st, bit);
            a->out = (__u8)(b & ~bit);
            a->has_out = 1;
            a->send = 1;
        }
        break;
    case SC_TYPE_MACRO_OTFS:
    case SC_TYPE_OTFS:
        if ((a->flags & SC_MSG_OTFS_END) == 0) {
            sc_hold_otfs(st, bit, t, c->restore_type);
        }
        if (c->otfs_enabled) {
            a->out = (__u8)(b & ~bit);
            a->has_out = 1;
            a->send = 1;
            a->otfs_wheel = 1;
        }
        break;
    case SC_TYPE_PASS_THROUGH:
        break;
    default:
        if (b == last_buttons) {
            a->out = 0;
            a->has_out = 1;
        } else if (t == SC_TYPE_MACRO || t == SC_TYPE_DPI_SET || t == SC_TYPE_PROFILE_SWITCH) {
            a->out = (__u8)(b & ~bit);
            a->has_out = 1;
            a->send = 1;
        } else if (t == SC_TYPE_BUTTON_OFF) {
            a->out = (__u8)(b & ~bit);
            a->has_out = 1;
        }
        break;
    }

    /* A second pressed input that is special is kept from the system
     * whichever of the two the report is attributed to; a double click's
     * output is left alone. */
    if (second >= 0 && second < SC_INPUT_COUNT && first >= 0 && !a->replay) {
        if (!a->has_out) {
            a->out = b;
            a->has_out = 1;
        }
        if (u != second && !sc_is_click_or_menu(c->types[second])) {
            a->out &= (__u8)~c->ids[second];
        } else if (u == second && !sc_is_click_or_menu(c->types[first])) {
            a->out &= (__u8)~c->ids[first];
        }
    }
}

/* Releases the held inputs whose bits left the buttons byte: each is told on
 * its own; returns the released bits. */
SC_INLINE __u8 sc_release_held(__u8 device_buttons, __s8 w, const struct sc_snapshot* c,
                               struct sc_filter_state* st, int moved, struct sc_buttons* buttons,
                               struct sc_filter_output* out) {
    __u8 released_bits = 0;
    if (c->held_key_input >= 0 && (device_buttons & st->held_key_button) == 0) {
        released_bits |= st->held_key_button;
        sc_release_key(st);
        sc_tell(out, w, c->held_key_input, SC_MSG_KEY_UP);
        buttons->has_out = 1;
    }
    if (c->held_otfs_input >= 0 && c->held_otfs_input < SC_INPUT_COUNT &&
        (device_buttons & st->held_otfs_button) == 0) {
        const __u8 bit = st->held_otfs_button;
        __u32 flags = SC_MSG_OTFS_END;
        __u8 last_buttons = st->last_buttons;
        struct sc_snapshot released = *c;
        struct sc_attribution a;
        released_bits |= bit;
        if (sc_held_otfs_type(st->held) == SC_TYPE_MACRO_OTFS) {
            released.types[c->held_otfs_input] = st->held_otfs_restore;
            flags |= SC_MSG_NESTED_ACTION;
            last_buttons = 0;
        }
        sc_release_otfs(st);
        sc_attribute(&a, bit, w, &released, st, last_buttons, flags, moved, w != 0);
        if (a.send) {
            sc_tell(out, w, a.input, a.flags);
        }
        buttons->consume_wheel = w != 0 && a.otfs_wheel;
        buttons->replay = a.replay;
        buttons->replay_primary = a.primary;
        if (a.has_out) {
            buttons->out = a.out;
        }
        buttons->has_out = 1;
    }
    return released_bits;
}

SC_INLINE void sc_attribute_buttons(__u8 device_buttons, __s8 w, const struct sc_snapshot* c,
                                    struct sc_filter_state* st, int moved,
                                    struct sc_buttons* buttons, struct sc_filter_output* out) {
    const int wheel_turned = w != 0;
    __u8 released_bits = 0;
    struct sc_attribution a;
    buttons->has_out = 0;
    buttons->out = 0;
    buttons->replay = 0;
    buttons->replay_primary = 0;
    buttons->consume_wheel = 0;
    if (c->held_key_input >= 0 || c->held_otfs_input >= 0) {
        released_bits = sc_release_held(device_buttons, w, c, st, moved, buttons, out);
    }
    if (released_bits != 0) {
        if (device_buttons != 0) {
            sc_attribute(&a, device_buttons, w, c, st, (__u8)(st->last_buttons & ~released_bits), 0,
                         moved, wheel_turned);
            if (a.send) {
                sc_tell(out, w, a.input, a.flags);
            }
            buttons->consume_wheel = buttons->consume_wheel || (w != 0 && a.otfs_wheel);
            buttons->out |= a.has_out ? a.out : device_buttons;
            if (a.replay && !buttons->replay) {
                buttons->replay = 1;
                buttons->replay_primary = a.primary;
            }
        }
    } else if (device_buttons != 0 || w != 0) {
        sc_attribute(&a, device_buttons, w, c, st, st->last_buttons, 0, moved, wheel_turned);
        if ((w != 0 && a.otfs_wheel) || a.wheel_button) {
            buttons->consume_wheel = 1;
            sc_tell(out, w, a.input, a.flags);
        } else if (a.send) {
            sc_tell(out, w, a.input, a.flags);
        }
        buttons->has_out = a.has_out;
        buttons->out = a.out;
        buttons->replay = a.replay;
        buttons->replay_primary = a.primary;
    }
    if (buttons->replay) {
        buttons->out = buttons->replay_primary;
        buttons->has_out = 1;
    }
}

/* The report path: report (length bytes, at least SC_REPORT_LENGTH; only
 * the first SC_REPORT_LENGTH are read) through the filter into out.
 * Returns 0, or -1 for a report too short to be filtered (out then says
 * nothing and the state is unchanged: the caller passes it on as it came). */
SC_INLINE int sc_filter_report(const __u8* report, __u32 length, const struct sc_filter_config* cfg,
                               struct sc_filter_state* st, struct sc_filter_output* out) {
    struct sc_snapshot c;
    struct sc_buttons buttons;
    __s32 hi_res = 0;
    __s32 detents = 0;
    int i;
    const int extended = report[3] != 0 || length > SC_REPORT_LENGTH;
    const __u8 device_buttons = report[0];
    const __s8 w = (__s8)report[3];
    int moved;

    out->message_count = 0;
    out->replay = 0;
    out->replay_primary = 0;
    out->length = 0;
    if (length < SC_REPORT_LENGTH) {
        return -1;
    }
    for (i = 0; i < SC_REPORT_LENGTH; ++i) {
        out->report[i] = report[i];
    }
    out->report[8] = 0;
    out->report[9] = 0;

    sc_take_snapshot(cfg, st, &c);
    moved = sc_scale_motion(report, out->report, cfg);
    sc_attribute_buttons(device_buttons, w, &c, st, moved, &buttons, out);
    if (w != 0 && !buttons.consume_wheel) {
        sc_scale_wheel(w, &c, st, &hi_res, &detents);
    }

    if (buttons.has_out) {
        out->report[0] = buttons.out;
    }
    out->report[3] = (__u8)(__s8)detents;
    out->length = SC_REPORT_LENGTH;
    if (extended) {
        const __u16 word = (__u16)hi_res;
        out->report[SC_WHEEL_HI_RES_OFFSET] = (__u8)word;
        out->report[SC_WHEEL_HI_RES_OFFSET + 1] = (__u8)(word >> 8);
        out->length =
            hi_res != 0 || length > SC_REPORT_LENGTH ? SC_DELIVERED_LENGTH : SC_REPORT_LENGTH;
    }
    out->replay = (__u8)buttons.replay;
    out->replay_primary = buttons.replay_primary;
    st->last_buttons = device_buttons;
    return 0;
}

#endif /* SABLECOIL_REPORT_FILTER_CORE_H */
