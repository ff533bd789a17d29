// SPDX-License-Identifier: MIT
// TrackingAreaOwner: what receives the enter and exit notices of the tracking
// areas (TrackingAreas) registered for it. Each notice carries the tag that
// the registration returned.
#pragma once

class TrackingAreaOwner {
public:
    virtual ~TrackingAreaOwner() = default;
    virtual void mouseEntered(int trackingNumber) = 0;
    virtual void mouseExited(int trackingNumber) = 0;
};
