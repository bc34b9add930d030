/*
 * Gives the rummy tests one common starting point. The rummy objects are singletons that outlive a
 * test, so SetUp puts their state back by hand and plugs in a port that records requests instead
 * of acting on them. Tests then read those records, and move time through the port's clock.
 * TearDown unplugs the port before the fixture is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/RummyShellPort.h"
#include "games/rummy/model/RummyHandCardsModel.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "tests/shell/PrefsFixture.h"

namespace rummy {

// The client around the rummy utilities, recording what they ask of it.
class FakeRummyPort : public RummyShellPort {
  public:
    double monotonicSeconds() const override { return clock.monotonicSeconds(); }
    void send(CommonLibrary::AbstractMessage& message) override {
        // Only seat requests are kept, as copies; a message of another type passes without a
        // trace.
        if (auto* find = dynamic_cast<CommonMessage::FindMeAGame*>(&message))
            seatRequests.push_back(*find);
    }
    void track(const CommonLibrary::TrackingEvent& event) override { events.push_back(event); }
    void openTable(int32_t tableType) override { openedTables.push_back(tableType); }
    void openStoreForLowBalance() override { ++storeOpened; }

    engine::ManualClock clock;
    std::vector<CommonMessage::FindMeAGame> seatRequests;
    std::vector<CommonLibrary::TrackingEvent> events;
    std::vector<int32_t> openedTables;
    int storeOpened = 0;
};

// A fresh preference store, no stored messages, and the rummy singletons back at their start.
class RummyFixture : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        shell::GameData::instance().clearAllSocketMessages();
        // Tests of the stake rules count on this id: 4321 % 4 is 1, which decides the path bit
        // they expect.
        shell::UserData::instance().playerID = 4321;
        RummyGameData& data = RummyGameData::Instance();
        data.jokerCardValue.clear();
        data.brSelectedTemplateID = 0;
        data.rummyMinBuyIn = 0;
        RummyGameUtils& utils = RummyGameUtils::Instance();
        utils.setPort(&port);
        utils.clearPlayerStates();
        utils.clearDeclareTimer();
        utils.clearPlayerTurnTimer();
        RummyHandCardsModel& model = RummyHandCardsModel::Instance();
        model.clearCards();
        // A callback set by an earlier test may refer to objects that ended with that test.
        model.onHandScore = nullptr;
        model.setTableID(0);
    }

    void TearDown() override {
        // The port is a member of this fixture, so the singleton must let go of its address before
        // the fixture ends.
        RummyGameUtils::Instance().setPort(nullptr);
        shell::GameData::instance().clearAllSocketMessages();
        shell::PrefsFixture::TearDown();
    }

    FakeRummyPort port;
};

}  // namespace rummy
