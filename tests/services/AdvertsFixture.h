#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SimulatedAds.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"
#include "services/AdNetwork.h"
#include "services/AdNetworkAdmob.h"
#include "services/AdNetworksManager.h"
#include "services/ButtonRewardedAd.h"
#include "services/LanguageManager.h"
#include "services/Popup.h"
#include "services/PopupFixture.h"

namespace services_test {

// A network whose readiness the test sets; counts what the manager asks of it.
class FakeNetwork final : public AdNetwork {
  public:
    bool videoReady = false;
    int inits = 0;
    int videoShows = 0;

    void Init() override { ++inits; }
    bool VideoReady() override { return videoReady; }
    void ShowVideo(Callback onSuccessCallback, Callback onCancelCallback,
                   Callback onFailCallback) override {
        ++videoShows;
        AdNetwork::ShowVideo(std::move(onSuccessCallback), std::move(onCancelCallback),
                             std::move(onFailCallback));
    }
};

// The popup fixture with an English language file of the advert messages, the simulated advert
// service (half a second per load, two-second adverts) and builders for networks, the manager
// and a rewarded-video button that counts its outcomes.
class AdvertsFixture : public PopupFixture {
  protected:
    // Exact in binary, so that waits end on the frame the test expects.
    static constexpr float kAdStep = 0.25F;

    struct Outcomes {
        int success = 0;
        int skip = 0;
        int fail = 0;
        bool operator==(const Outcomes&) const = default;
    };

    AdvertsFixture() : m_previousRoot(engine::Resources::Root()) {
        engine::Resources::SetRoot(m_folder.Path());
        const std::filesystem::path file = m_folder.Path() / "Languages/values.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "skipped=Video skipped\n"
                                                 "none=No video available\n"
                                                 "failed=Video failed\n";
        Place("Languages",
              [](engine::Node& node) { node.AddComponent<Localization::LanguageManager>(); });
        MakeFactory();
        Place("Ads", [this](engine::Node& node) {
            ads = &node.AddComponent<engine::SimulatedAds>();
            ads->loadDelaySeconds = 0.5F;
            ads->advertSeconds = 2;
        });
    }
    ~AdvertsFixture() override { engine::Resources::SetRoot(m_previousRoot); }

    // A root node configured while inactive, then placed, as the scene builds its pieces.
    template <class Configure>
    engine::Node& Place(const std::string& name, Configure configure) {
        engine::Node& node = scene.CreateNode(name);
        node.SetActive(false);
        configure(node);
        node.SetActive(true);
        return node;
    }

    AdNetworkAdmob& MakeAdmob() {
        AdNetworkAdmob* network = nullptr;
        Place("Admob",
              [&network](engine::Node& node) { network = &node.AddComponent<AdNetworkAdmob>(); });
        return *network;
    }

    // The manager over the networks; it initialises them in the next frame.
    AdNetworksManager& MakeManager(std::vector<engine::Ref<AdNetwork>> interstitials,
                                   std::vector<engine::Ref<AdNetwork>> rewarded) {
        AdNetworksManager* manager = nullptr;
        Place("Adverts", [&](engine::Node& node) {
            manager = &node.AddComponent<AdNetworksManager>();
            manager->adNetworks = std::move(interstitials);
            manager->rewardedAdNetworks = std::move(rewarded);
            manager->rewardedVideoSkippedMessageKey = "skipped";
            manager->rewardedVideoNotAvailableMessageKey = "none";
            manager->rewardedVideoFailedMessageKey = "failed";
        });
        return *manager;
    }

    ButtonRewardedAd& MakeButton() {
        ButtonRewardedAd* button = nullptr;
        Place("WatchButton", [&](engine::Node& node) {
            button = &node.AddComponent<ButtonRewardedAd>();
            button->OnSuccess.Add([this] { ++outcomes.success; });
            button->OnSkip.Add([this] { ++outcomes.skip; });
            button->OnFail.Add([this] { ++outcomes.fail; });
        });
        return *button;
    }

    void Run(float seconds) {
        for (float left = seconds; left > kAdStep / 2; left -= kAdStep) {
            engine.Tick(kAdStep);
        }
    }

    // The messages of the popups on screen, then of those waiting, in order.
    std::vector<std::string> PopupMessages() const {
        std::vector<std::string> messages;
        for (const Popup* popup : Showing()) {
            messages.push_back(popup->messageHolder ? popup->messageHolder->text : "<none>");
        }
        for (std::size_t i = 0; i < factory->QueuedPopupCount(); ++i) {
            messages.emplace_back("<queued>");
        }
        return messages;
    }

    int RequestCount(engine::SimulatedAds::Kind kind) const {
        int count = 0;
        for (const auto& received : ads->Requests()) {
            count += received.kind == kind ? 1 : 0;
        }
        return count;
    }

    engine::SimulatedAds* ads = nullptr;
    Outcomes outcomes;

  private:
    engine_test::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
};

}  // namespace services_test
