#include "flow/FrameUpdateListener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/HeadlessWorld.h"

namespace {

using MoxUtils::FrameUpdateListener;
using Handler = FrameUpdateListener::Handler;

struct Calls {
    std::string log;
    void A() { log += "A"; }
    void B() { log += "B"; }
    void C() { log += "C"; }
};

TEST(FrameUpdateListener, SlotReuseWithAndWithoutReplace) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    FrameUpdateListener* l = FrameUpdateListener::GetInstance();
    Calls c;
    Handler a = Handler::Bind(&c, &Calls::A), b = Handler::Bind(&c, &Calls::B),
            cc = Handler::Bind(&c, &Calls::C);

    EXPECT_EQ(l->Add(Handler{}, false), -1);
    EXPECT_EQ(l->Add(a, false), 0);
    EXPECT_EQ(l->Add(b, false), 1);
    EXPECT_EQ(l->Add(cc, false), 2);
    EXPECT_EQ(l->Add(a, false), 3);  // without replace the same handler may hold two slots
    EXPECT_EQ(l->Add(a, true), 0);   // with replace an equal one keeps its slot

    l->Remove(b);
    l->Remove(2);
    for (int bad : {-1, 4, 40})
        l->Remove(bad);
    EXPECT_EQ(l->Add(b, false), 1);  // the first free slot
    l->Remove(1);
    EXPECT_EQ(l->Add(cc, true), 2);  // with replace the last free slot
    EXPECT_EQ(l->Add(b, true), 1);

    l->OnUpdate();
    EXPECT_EQ(c.log, "ABCA");
    l->DoDestroy();
    l->OnUpdate();
    EXPECT_EQ(c.log, "ABCA");
}

}  // namespace
