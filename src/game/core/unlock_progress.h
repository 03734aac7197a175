#pragma once

// How many of the world's stages the lab has opened, as the layers below the lab read it; they hear
// NewUnlockEvent when it grows. The lab's stage list provides it and is the only one to change it;
// with no provider (a scene without a lab) no stage is open.
class UnlockProgress {
public:
    static int UnlockIndex() { return _provider ? _provider->OpenStages() : 0; }

protected:
    UnlockProgress() = default;
    ~UnlockProgress() {
        if (_provider == this) _provider = nullptr;
    }
    UnlockProgress(const UnlockProgress&) = delete;
    UnlockProgress& operator=(const UnlockProgress&) = delete;

    void Provide() { _provider = this; }
    virtual int OpenStages() const = 0;

private:
    static inline const UnlockProgress* _provider = nullptr;
};
