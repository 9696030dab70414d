// The settings a program writes at one time (its exit's, a dialog's OK)
// stored together when the batch ends, as one change of the settings file:
// another program that holds the file's lock costs one wait, not one for
// each setting, and the user is told once that they could not be stored.
// A batch inside another joins it: the outermost stores.
#pragma once

#include "framework/ProfileStore.h"

namespace fw {

class ProfileBatch {
public:
    explicit ProfileBatch(ProfileStore& profile) : profile_(profile) { profile_.BeginBatch(); }
    ~ProfileBatch() { profile_.EndBatch(); }
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

private:
    ProfileStore& profile_;
};

}  // namespace fw
