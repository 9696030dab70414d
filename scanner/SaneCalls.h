// The calls that reading a picture makes of a SANE device, so that a scan
// reads the same from an open device (QnSaneHandleCalls) or a stand-in.
#pragma once

#include <sane/sane.h>

class QnSaneCalls {
public:
    virtual ~QnSaneCalls() = default;
    virtual SANE_Status Start() = 0;
    virtual SANE_Status GetParameters(SANE_Parameters* parameters) = 0;
    virtual SANE_Status Read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) = 0;
    virtual void Cancel() = 0;
};

class QnSaneHandleCalls : public QnSaneCalls {
public:
    explicit QnSaneHandleCalls(SANE_Handle handle) : handle_(handle) {}
    SANE_Status Start() override { return sane_start(handle_); }
    SANE_Status GetParameters(SANE_Parameters* parameters) override { return sane_get_parameters(handle_, parameters); }
    SANE_Status Read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) override
    {
        return sane_read(handle_, data, maxLength, length);
    }
    void Cancel() override { sane_cancel(handle_); }

private:
    SANE_Handle handle_;
};
