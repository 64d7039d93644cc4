#pragma once
// What a component implements to be paid by a rewarded ad it asked for (an item's lock, the
// multi-mode button, the extra-time button). AdCalls calls it with the reward id of the request,
// once, when the network reports the reward earned and the component is still in the scene.
#include <string_view>

namespace pp {

class RewardReceiver {
public:
    // Reward ids: "unlockItem", "unlockMultiMode", "reward".
    virtual void OnReward(std::string_view rewardId) = 0;

protected:
    ~RewardReceiver() = default;
};

} // namespace pp
