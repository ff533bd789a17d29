// SPDX-License-Identifier: MIT
// GadgetMouse: a virtual mouse made real on the running kernel. It builds a
// USB gadget in configfs with the mouse's identity (vendor and product id of
// its generation, its firmware as bcdDevice) and one FunctionFS function
// that this class serves: the HID interface's descriptors, the HID report
// descriptor (GET_DESCRIPTOR 0x22 on the interface), the set-settings
// request (recorded on the VirtualMouse, so `commands` shows it) and the
// read-firmware-version request (answered from the VirtualMouse). Binding the
// gadget to a free UDC (dummy_hcd in the test machine) plugs the mouse into
// the kernel's USB bus; destroying the object unbinds it and removes the
// gadget (the unplug).
//
// Input reports go out on the interrupt-in endpoint through Linux AIO, one
// at a time, so the main loop never blocks: a report's D-Bus call is
// answered once the USB host has taken the packet (the kernel's usbhid polls
// only while its input device is open; the real driver host reads all the
// time), with a timeout error when no host takes it within
// kReportTimeoutMs, with a host-gone error when the host
// deconfigures the gadget first.
#pragma once

#include "GadgetDescriptors.h"
#include "Platform/value/Result.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QObject>

#include <linux/aio_abi.h>
#include <linux/usb/ch9.h>

#include <deque>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;
class VirtualMouse;

class GadgetMouse : public QObject {
    Q_OBJECT
public:
    // Where the gadgets are made, and where the FunctionFS instances are mounted.
    static constexpr const char* kConfigfsGadgets = "/sys/kernel/config/usb_gadget";
    static constexpr const char* kMountBase = "/run/sablecoil-sim";
    static constexpr const char* kUdcClass = "/sys/class/udc";
    // The gadget's strings; the kernel's usbhid names its input device
    // "manufacturer product".
    static constexpr const char* kManufacturer = "Orvix";
    static constexpr const char* kProduct = "Sablecoil";
    // How long a report waits for the USB host to take it. Longer than the
    // virtual mouse's: the emulated machines this runs in can be slow.
    static constexpr int kReportTimeoutMs = 10000;

    // shape: the descriptors it presents (the mouse's, or a hostile device's
    // with the mouse's ids).
    GadgetMouse(VirtualMouse* model, QDBusConnection bus,
                GadgetDescriptors::Shape shape = GadgetDescriptors::Shape::Mouse,
                QObject* parent = nullptr);
    ~GadgetMouse() override;
    GadgetMouse(const GadgetMouse&) = delete;
    GadgetMouse& operator=(const GadgetMouse&) = delete;

    // Makes the gadget and binds it to the first free UDC. On failure
    // everything made so far is removed again.
    sc::Status plug();
    // The UDC the gadget is bound to, e.g. "dummy_udc.0".
    const std::string& udc() const { return fUdc; }
    GadgetDescriptors::Shape shape() const { return fShape; }
    // The bytes of one input report: one packet of its interrupt endpoint.
    std::uint16_t reportPacketSize() const { return GadgetDescriptors::reportPacketSize(fShape); }

    // Sends one input report; call is answered once the host has taken it.
    void report(const QByteArray& bytes, const QDBusMessage& call);

private:
    struct PendingReport {
        QByteArray bytes;
        QDBusMessage call;
        QDeadlineTimer deadline;
    };

    void onEp0Readable();
    void handleSetup(const usb_ctrlrequest& setup);
    // The three answers a request can get from user space.
    void answerIn(const QByteArray& data, std::uint16_t length);
    QByteArray receiveOut(std::uint16_t length);
    void stall(bool in);

    void submitNext();
    void onWriteDone();
    void timeOutReports();
    void armTimeout();
    void failReports(const char* errorName, const QString& text);
    void tearDown();

    sc::Status makeDirectory(const std::string& path);
    sc::Status writeAttribute(const std::string& path, const std::string& value);
    sc::Status bindFreeUdc();

    VirtualMouse* fModel; // owns nothing; outlives this object
    QDBusConnection fBus;
    GadgetDescriptors::Shape fShape;
    std::string fName;      // the gadget's and the FunctionFS instance's name
    std::string fGadgetDir; // in configfs
    std::string fMountDir;
    std::string fUdc;
    // What plug() made, removed in reverse order: directories (rmdir) and
    // the function's link into the configuration (unlink).
    std::vector<std::pair<std::string, bool>> fMade; // path, is a link
    bool fMounted = false;

    int fEp0 = -1;
    int fEp1 = -1;
    int fDoneFd = -1; // eventfd: an AIO write finished
    aio_context_t fAio = 0;
    iocb fWrite{};
    QByteArray fWriteBuffer; // the in-flight packet; stays put while the kernel has it
    bool fInFlight = false;
    bool fCancelled = false;            // the in-flight write's call was answered already
    bool fEnabled = false;              // the host configured the gadget
    std::deque<PendingReport> fPending; // the front one is in flight when fInFlight
    QSocketNotifier* fEp0Notifier = nullptr;
    QSocketNotifier* fDoneNotifier = nullptr;
    QTimer* fTimeout; // child of this
};
