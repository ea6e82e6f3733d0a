#pragma once
// The steering input the level driver steps once per frame while the run's step is on: it turns
// horizontal finger travel into the runner's lateral target.
namespace Huewave {

class PlayTouch {
public:
    virtual ~PlayTouch() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace Huewave
