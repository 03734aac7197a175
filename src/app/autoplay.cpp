/*
 * Plays the game unattended until a given number of worlds is done and writes one CSV row for
 * each. Every pass of Run picks one action from the scene's state, turns it into a short input
 * script and plays that to its end, then counts earnings and closes the world if the level total
 * has risen. The helpers at the top only read scene, resources and prefs; changes to the game go
 * through Play. What the bot knows between passes, such as the stage it stands in and the targets
 * it failed to reach, lives in the members.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "app/program.h"
#include "app/script.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/core/storage.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/economy/damagable.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_generator.h"
#include "game/economy/resource_mgr.h"
#include "game/lab/lab_stages.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"
#include "game/ui/button_base.h"

namespace app {
namespace {

// How the character gets from home into a stage: waypoints with their reach, walked in order going
// in and backwards coming out. A new world layout adds its rows here.
struct AreaRoute {
    std::string_view area;
    std::vector<std::pair<std::string_view, float>> in;
};
// Built once and never changed, so the pointers RouteOf hands out into it stay valid for the whole
// run.
const std::vector<AreaRoute>& Routes() {
    static const std::vector<AreaRoute> routes = {
        {"East Field", {{"World/Scenery/Bush 1", 1.0f}, {"World/Stages/East Field/Arch", 0.6f}}},
        {"North Bank", {{"World/Stages/North Bank/Bridge", 1.0f}}},
        {"The Yard", {{"World/Stages/The Yard/Gate Open", 0.8f}}},
    };
    return routes;
}
constexpr std::string_view kStagesPrefix = "World/Stages/";

// Buttons of dialogs in the order a player after the most takes them; any other button comes
// after these, and the refusals never.
constexpr std::string_view kButtonsFirst[] = {"Claim Button", "Continue Button", "Collect Button"};
// Matched as a part of the name, so "Close" also rules out a "Close Button", while the names in
// kButtonsFirst must match in full.
constexpr std::string_view kButtonsNever[] = {"No Thanks", "Close"};

constexpr std::string_view kMarket = "World/Buildings/Market";
constexpr std::string_view kGoodsSold[] = {"Wood", "Mineral", "Iron", "Crystal"};
constexpr int64_t kSellBatch = 10;  // a tap on a row sells this many

// Names from the root down, joined by slashes, in the form that Scene::Find and the walkto lines
// take. Siblings with the same name get the same path, which Gather has to check for.
std::string PathOf(const engine::GameObject& g) {
    std::string path = g.Name();
    for (const engine::Transform* t = g.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// Distance on the ground (x and z), so height does not count. A missing root answers 1e9, which
// lets an area absent from the scene lose every comparison in AreaOf.
float NearestIn(const engine::GameObject* root, const glm::vec3& p) {
    float best = 1e9f;
    if (!root) return best;
    root->VisitSubtree(false, [&](const engine::GameObject& g) {
        const glm::vec3 q = g.transform().Position();
        best = std::min(best, glm::length(glm::vec2(q.x - p.x, q.z - p.z)));
        return true;
    });
    return best;
}

// The stage an object belongs to ("" for home): by its path, or for the buildings and the things
// spawned at the top of the scene, the area whose objects lie nearest to it.
std::string AreaOf(const engine::GameObject& g, const std::string& path) {
    if (path.starts_with(kStagesPrefix)) {
        const std::string rest = path.substr(kStagesPrefix.size());
        // "World/Stages/East Field/Arch" leaves "East Field/Arch" and so gives "East Field"; with
        // no further slash, find returns npos and the whole rest is the name.
        return rest.substr(0, rest.find('/'));
    }
    const engine::Scene& scene = engine::Runtime::Current().ActiveScene();
    const glm::vec3 p = g.transform().Position();
    std::string area;
    // Home sets the distance to beat. A stage must be strictly nearer, so a tie stays at home, and
    // so does an object when none of the roots exist.
    float best =
        std::min(NearestIn(scene.Find("World/Spawn Points"), p), NearestIn(scene.Find("World/Sites"), p));
    for (const AreaRoute& r : Routes())
        if (const float d = NearestIn(scene.Find(std::string(kStagesPrefix) + std::string(r.area)), p);
            d < best)
            best = d, area = r.area;
    return area;
}

// Null for home and for a stage without a row; WalkToArea then adds no waypoints for that side of
// the way.
const AreaRoute* RouteOf(const std::string& area) {
    for (const AreaRoute& r : Routes())
        if (r.area == area) return &r;
    return nullptr;
}

int32_t Held(const ::Resource* r) {
    return r ? r->Count : 0;
}
int64_t Stored(const char* name) {
    const ::Resource* r = ResourceMgr::Get(name);
    return r ? r->Count : 0;
}
int PrefInt(const std::string& key) {
    const auto v = engine::Prefs::Store().Find(key);
    // A missing key or a value that is not a number counts as 0, so get<int> is only called on a
    // number.
    return v && v->is_number() ? v->get<int>() : 0;
}

template <class T>
std::vector<T*> Active() {
    std::vector<T*> out;
    // The search may also return components that are switched off or sit under an inactive parent;
    // neither can be used by the character, so both are dropped.
    for (T* t : engine::Runtime::Current().ActiveScene().FindObjectsOfType<T>())
        if (t->Enabled() && t->gameObject().ActiveInHierarchy()) out.push_back(t);
    return out;
}

std::vector<Deliverable*> OpenSites() {
    std::vector<Deliverable*> out;
    // Sites without a resource are left out here, which is why PaySite can read
    // Cost.Resource->Name without a test.
    for (Deliverable* d : Active<Deliverable>())
        if (!d->IsDisabled && !d->IsFinished() && d->Cost.Resource) out.push_back(d);
    // Cheapest first by plain count, whatever the resource: 5 Crystal comes before 10 Wood.
    // PaySite relies on this order when it takes the first site that fits.
    std::sort(out.begin(), out.end(),
              [](const Deliverable* a, const Deliverable* b) { return a->Cost.CostLeft < b->Cost.CostLeft; });
    return out;
}

bool Gatherable(const ::Resource* r) {
    for (const Damagable* d : Active<Damagable>())
        if (d->Resource == r) return true;
    for (const ResourceGenerator* g : Active<ResourceGenerator>())
        if (g->Resource == r) return true;
    return false;
}

glm::vec3 CharacterPosition() {
    const PlayerController* p = PlayerController::Instance();
    return p ? p->transform().Position() : glm::vec3(0.0f);
}

}  // namespace

// Keeps a reference to the program, which must outlive this object. The stop function may be
// empty; Run tests it before calling.
Autoplay::Autoplay(Program& program, int worlds, std::string csvPath, std::function<bool()> stop)
    : program_(program), worlds_(worlds), csvPath_(std::move(csvPath)), stop_(std::move(stop)) {}

int Autoplay::Run() {
    Play("until FirstTimeAppLaunched == 1 5\nwait 1");
    // Read only after the first script has waited for the launch, because worlds are counted from
    // this value.
    startLevels_ = Storage::LevelTotal.Get();
    OpenWorld();
    double lastProgressAt = program_.GameSeconds();
    int64_t best = Progress();
    while (int(rows_.size()) < worlds_) {
        // The comma writes the rows finished so far and then returns 1, whether or not the writing
        // worked.
        if (stop_ && stop_()) return WriteCsv(), 1;
        // Nothing to do, or a move that failed: game time goes on while it looks again.
        if (!Move()) Play("wait 1");
        CountEarnings();
        // With startLevels_ at 3 and no rows yet, a level total of 4 closes the first world; the
        // row that adds raises the next threshold to 5. At most one world is closed in a pass.
        if (Storage::LevelTotal.Get() > startLevels_ + int(rows_.size())) CloseWorld();
        // Only a new highest figure restarts the clock, so going back and forth between two states
        // still runs into the limit below.
        if (const int64_t p = Progress(); p > best) {
            best = p, lastProgressAt = program_.GameSeconds();
            // Trees felled and rocks broken come back elsewhere: worth another try.
            if (unreachable_.size() > 8) unreachable_.clear();
        }
        if (program_.GameSeconds() - lastProgressAt > kStuckSeconds) {
            std::fprintf(stderr, "timberhold: autoplay made no progress for %.0f game seconds while %s%s%s\n",
                         kStuckSeconds, trying_.c_str(), lastFailure_.empty() ? "" : ": ",
                         lastFailure_.c_str());
            WriteCsv();
            return 1;
        }
    }
    return WriteCsv() ? 0 : 1;
}

// Tried in order, and the first success ends the pass. A dialog goes first, ahead of walking
// anywhere. PaySite also does the gathering, so selling is reached only when it found or managed
// nothing. Clearing lastFailure_ keeps an old error out of the message Run prints.
bool Autoplay::Move() {
    lastFailure_.clear();
    if (TapDialogButton()) return true;
    if (PaySite()) return true;
    return Sell();
}

// With nothing left to pay, the goods go to the market, a row at a time while any is held.
bool Autoplay::Sell() {
    engine::GameObject* market = engine::Runtime::Current().ActiveScene().Find(std::string(kMarket));
    if (!market || !market->ActiveInHierarchy()) return false;
    for (std::string_view good : kGoodsSold) {
        // Less than a full batch is passed over. Of 25 Wood the first two calls sell 10 each, and
        // the last 5 stay in stock.
        if (Stored(std::string(good).c_str()) < kSellBatch) continue;
        trying_ = fmt::format("selling {} at the market", good);
        if (!WalkTo(*market, 3.2f)) return false;
        // One tap for each call, so Run counts the coins between taps and a dialog that opens is
        // dealt with first.
        return Play(fmt::format("wait 1\nclick {}/Board/Canvas/{} Row/Sell\nwait 0.5", kMarket, good));
    }
    return false;
}

bool Autoplay::TapDialogButton() {
    const DialogMgr* mgr = DialogMgr::Instance();
    const BaseDialog* dialog = mgr ? mgr->currentDialog.Get() : nullptr;
    // False means no dialog is in the way, and Move goes on to the sites. With one open, this
    // method plays a script even if no button can be tapped yet.
    if (!dialog || !dialog->gameObject().ActiveInHierarchy()) return false;
    std::vector<const ButtonBase*> buttons;
    for (const ButtonBase* b : dialog->gameObject().GetComponentsInChildren<ButtonBase>()) {
        const std::string& name = b->gameObject().Name();
        const bool refusal =
            std::any_of(std::begin(kButtonsNever), std::end(kButtonsNever),
                        [&](std::string_view n) { return name.find(n) != std::string::npos; });
        if (!refusal && b->Enabled()) buttons.push_back(b);
    }
    const auto rank = [](const ButtonBase* b) {
        const auto* at =
            std::find(std::begin(kButtonsFirst), std::end(kButtonsFirst), b->gameObject().Name());
        // The index in kButtonsFirst, or 3 for a name not in it, since find then returns the end.
        // The stable sort keeps buttons of equal rank in the order they were found.
        return at - std::begin(kButtonsFirst);
    };
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const ButtonBase* a, const ButtonBase* b) { return rank(a) < rank(b); });
    trying_ = "waiting out the dialog " + dialog->gameObject().Name();
    for (const ButtonBase* b : buttons) {
        const auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 c = rect->ScreenRect().Center();
        // The tap line takes percentages of the screen: a centre at 540 on a width of 1080 gives
        // 50.00. A button whose centre is still off the screen is skipped.
        const float x = 100.0f * c.x / float(engine::Screen::width());
        const float y = 100.0f * c.y / float(engine::Screen::height());
        if (x < 0 || y < 0 || x > 100 || y > 100) continue;
        trying_ = "tapping " + b->gameObject().Name() + " of " + dialog->gameObject().Name();
        return Play(fmt::format("tap {:.2f} {:.2f}\nwait 0.5", x, y));
    }
    // Still flying in: give it a moment.
    return Play("wait 0.5");
}

bool Autoplay::PaySite() {
    const std::vector<Deliverable*> sites = OpenSites();
    Deliverable* target = nullptr;
    // The cheapest site it can finish with what it holds; else the cheapest it can gather for.
    for (Deliverable* d : sites)
        if (Held(d->Cost.Resource) >= d->Cost.CostLeft) {
            target = d;
            break;
        }
    if (!target)
        for (Deliverable* d : sites)
            if (Gatherable(d->Cost.Resource)) {
                // The message names what is lacking: a site that needs 30 more with 12 held gives
                // 18. The first site with a source decides, and the result of Gather is returned
                // even if it fails.
                trying_ = fmt::format("gathering {} {} for {}", d->Cost.CostLeft - Held(d->Cost.Resource),
                                      d->Cost.Resource->Name, PathOf(d->gameObject()));
                return Gather(d->Cost.Resource->Name);
            }
    if (!target) {
        trying_ = sites.empty() ? "looking for anything left to pay" : "looking for a site it can pay";
        return false;
    }
    trying_ = fmt::format("paying {} {} at {}", target->Cost.CostLeft, target->Cost.Resource->Name,
                          PathOf(target->gameObject()));
    if (!WalkTo(target->gameObject(), 0.3f)) return false;
    // Stand while it takes the goods.
    for (int i = 0; i < 60 && !target->IsFinished() && (i < 2 || target->IsDelivering()); ++i)
        if (!Play("wait 0.5")) return false;
    // A lab step or a new building flies the camera over it; stand still for it.
    return Play("wait 5.5");
}

bool Autoplay::Gather(const std::string& resource) {
    const ::Resource* r = ResourceMgr::Get(resource);
    // A tree or rock of the kind, the nearest to the character.
    engine::GameObject* nearest = nullptr;
    // The first candidate is accepted because nearest is still null, so this 0 is never compared.
    float best = 0;
    const glm::vec3 at = CharacterPosition();
    for (Damagable* d : Active<Damagable>()) {
        if (d->Resource != r || Unreachable(d->gameObject())) continue;
        const glm::vec3 p = d->transform().Position();
        const float distance = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
        if (!nearest || distance < best) nearest = &d->gameObject(), best = distance;
    }
    // The walk goes by path, so the path must lead back to this very object. If Find returns a
    // namesake instead, the character would walk to the wrong one, and the way by area below is
    // used.
    if (nearest && engine::Runtime::Current().ActiveScene().Find(PathOf(*nearest)) == nearest) {
        if (WalkTo(*nearest, 1.5f)) return Play("wait 3.5");
        // Behind something: another one next time.
        unreachable_.emplace_back(nearest);
        return false;
    }
    // Trees share their names: into the tree's area, then to the nearest thing to hit there.
    if (nearest) {
        if (WalkToArea(AreaOf(*nearest, PathOf(*nearest))) && Play("walkto @Damagable 1.5\nwait 3.5"))
            return true;
        // Remembered so that the next pass chooses another target; this one goes on to try a
        // generator of the same resource.
        unreachable_.emplace_back(nearest);
    }
    for (const ResourceGenerator* g : Active<ResourceGenerator>())
        if (g->Resource == r) return WalkTo(g->gameObject(), 1.9f) && Play("wait 5");
    lastFailure_ = "nothing to gather it from";
    return false;
}

bool Autoplay::Unreachable(const engine::GameObject& g) const {
    return std::any_of(unreachable_.begin(), unreachable_.end(),
                       [&](const engine::Ref<engine::GameObject>& u) { return u.Get() == &g; });
}

// Plays the old area's waypoints backwards, then the new one's forwards. From East Field to The
// Yard that is Arch, Bush 1, Gate Open. area_ changes only after the whole walk succeeded, so a
// failed one is tried again from the old area's route.
bool Autoplay::WalkToArea(const std::string& area) {
    if (area == area_) return true;
    std::string lines;
    if (const AreaRoute* out = RouteOf(area_))
        for (auto it = out->in.rbegin(); it != out->in.rend(); ++it)
            lines += fmt::format("walkto {} {}\n", it->first, it->second);
    if (const AreaRoute* in = RouteOf(area))
        for (const auto& [point, r] : in->in) lines += fmt::format("walkto {} {}\n", point, r);
    if (!lines.empty() && !Play(lines)) return false;
    area_ = area;
    return true;
}

// The area comes first because a straight walk to the target knows nothing of the arches, bridges
// and gates between stages.
bool Autoplay::WalkTo(const engine::GameObject& target, float reach) {
    const std::string path = PathOf(target);
    return WalkToArea(AreaOf(target, path)) && Play(fmt::format("walkto {} {}", path, reach));
}

// Returns only when the script has ended, so game time passes inside this call. Parse and Run put
// their message into the same string, which is kept for Run's report. The runner gets stop_ too,
// so a long walk can be cut short.
bool Autoplay::Play(const std::string& lines) {
    std::string error;
    std::optional<Script> script = Script::Parse("autoplay", lines, error);
    if (script) {
        ScriptRunner runner(program_, std::move(*script));
        runner.StopWhen(stop_);
        if (runner.Run(error)) return true;
    }
    lastFailure_ = error;
    return false;
}

int64_t Autoplay::Progress() const {
    int64_t owed = 0;
    for (const Deliverable* d : Active<Deliverable>())
        if (!d->IsDisabled) owed += std::max<int32_t>(d->Cost.CostLeft, 0);
    // Paying lowers what is owed; gathering raises the coins and goods earned.
    return current_.coinsEarned + current_.gemsEarned + Stored("Wood") + Stored("Mineral") - owed +
           1000000LL * (int64_t(rows_.size()) + PrefInt(LabStages::UNLOCK_INDEX_KEY));
}

// Only rises count, so spending does not lower the result: 50, 80, 30, 45 coins on successive
// calls add 30 and 15. Gains and spending within one pass are seen only as their difference.
void Autoplay::CountEarnings() {
    const int64_t coins = Stored("Coin"), gems = Stored("Gem");
    current_.coinsEarned += std::max<int64_t>(coins - lastCoins_, 0);
    current_.gemsEarned += std::max<int64_t>(gems - lastGems_, 0);
    lastCoins_ = coins, lastGems_ = gems;
}

void Autoplay::CloseWorld() {
    current_.gameMinutes = (program_.GameSeconds() - worldStart_) / 60.0;
    current_.labSteps = PrefInt(LabStages::UNLOCK_INDEX_KEY) - startLab_;
    current_.towersBuilt = PrefInt("TowersCount");
    // The row must be stored before OpenWorld, which clears current_ and takes the next world's
    // number from the number of rows.
    rows_.push_back(current_);
    std::printf("%s\n", Line(current_).c_str());
    std::fflush(stdout);
    OpenWorld();
}

void Autoplay::OpenWorld() {
    current_ = WorldRow{};
    current_.world = startLevels_ + int(rows_.size()) + 1;
    worldStart_ = program_.GameSeconds();
    startLab_ = PrefInt(LabStages::UNLOCK_INDEX_KEY);
    // Starting from the present stock keeps coins and gems carried over from being counted as
    // earned in this world.
    lastCoins_ = Stored("Coin"), lastGems_ = Stored("Gem");
}

std::string Autoplay::Line(const WorldRow& r) {
    return fmt::format(
        "world {}: {:.1f} game minutes, {} waves lost, {} coins and {} gems earned, {} towers built, {} lab "
        "steps, {} city buildings",
        r.world, r.gameMinutes, r.wavesLost, r.coinsEarned, r.gemsEarned, r.towersBuilt, r.labSteps,
        r.cityBuildings);
}

std::string Autoplay::CsvHeader() {
    return "world,game_minutes,waves_lost,coins_earned,gems_earned,towers_built,lab_steps,city_buildings";
}

// The fields must stay in the order of CsvHeader, as nothing else ties a value to its column.
std::string Autoplay::CsvLine(const WorldRow& r) {
    return fmt::format("{},{:.2f},{},{},{},{},{},{}", r.world, r.gameMinutes, r.wavesLost, r.coinsEarned,
                       r.gemsEarned, r.towersBuilt, r.labSteps, r.cityBuildings);
}

// Rewrites the whole file from the rows in memory. A path that cannot be opened leaves the stream
// failed, so the test after the writes sees it, and Run then returns 1 even with all worlds
// played.
bool Autoplay::WriteCsv() const {
    std::ofstream out(csvPath_, std::ios::trunc);
    out << CsvHeader() << "\n";
    for (const WorldRow& r : rows_) out << CsvLine(r) << "\n";
    if (out) return true;
    std::fprintf(stderr, "timberhold: cannot write %s\n", csvPath_.c_str());
    return false;
}

}  // namespace app
