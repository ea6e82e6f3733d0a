/*
 * Holds one ad request from its setters to Reset. The outcome methods only record the result; the
 * requester hears of it when CallOnFinished runs, which must come before Reset drops the
 * callbacks.
 */
#include "services/ads/AdvertiseData.h"

void AdvertiseData::SetCallBack(engine::Delegate<void()> callBack) {
    // Add appends to a multicast delegate, so the earlier callback is cleared first.
    m_callBack.Clear();
    m_callBack.Add(std::move(callBack));
}

void AdvertiseData::SetResultCallBack(engine::Delegate<void(bool)> callBack) {
    m_resCallback.Clear();
    m_resCallback.Add(std::move(callBack));
}

void AdvertiseData::OnSuccess() {
    isSuccessed = true;
    isFinished = true;
}

void AdvertiseData::OnFailed() {
    isSuccessed = false;
    isFinished = true;
}

void AdvertiseData::CallOnFinished() const {
    if (m_resCallback) {
        m_resCallback.Invoke(isSuccessed);
        return;
    }
    if (m_callBack) m_callBack.Invoke();
}

void AdvertiseData::Reset() {
    m_resCallback.Clear();
    m_callBack.Clear();
    position.clear();
    isSuccessed = false;
    isFinished = false;
    isPlaying = false;
}
