#include "meta/databases/GameDataBase.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/Resources.h"

namespace {

GameDataBase& Loaded() {
    static GameDataBase database = GameDataBase::Load();
    return database;
}

// Built on first use: it reads files, so not during static initialisation.
GameDataBase* current = nullptr;
bool useDefault = true;

template <class E>
std::optional<E> EnumFromName(const std::string& name) {
    for (const auto& entry : EnumNames(E{}))
        if (name == entry.name) return entry.value;
    return std::nullopt;
}

template <class E>
const char* NameOf(E value) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.value == value) return entry.name;
    return "?";
}

struct Reader {
    std::string file;  // for the log lines
    engine::Json document;
    bool ok = false;

    explicit Reader(const std::string& name) : file("Databases/" + name + ".json") {
        engine::JsonFileResult result =
            engine::ReadJsonFile(engine::Resources::Default().Root(), engine::Resources::Default().Root() / file,
                                 engine::FileCaps::kJsonAsset);
        if (!result.Ok()) {
            engine::Log::Error(file + ": " + result.error + "; every card keeps its defaults");
            return;
        }
        if (!result.value.is_array()) {
            engine::Log::Error(file + ": not a list of entries; every card keeps its defaults");
            return;
        }
        document = std::move(result.value);
        ok = true;
    }

    void Problem(std::size_t index, const std::string& text) const {
        engine::Log::Warning(file + ": entry " + std::to_string(index) + ": " + text);
    }

    // The entry's key, or none (logged) when absent or not a name of the enumeration.
    template <class E>
    std::optional<E> Key(const engine::Json& entry, std::size_t index, const char* field) const {
        if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string()) {
            Problem(index, std::string("no ") + field + "; entry dropped");
            return std::nullopt;
        }
        const std::string name = entry[field].get<std::string>();
        std::optional<E> value = EnumFromName<E>(name);
        if (!value) Problem(index, std::string("unknown ") + field + " \"" + name + "\"; entry dropped");
        return value;
    }

    void Text(const engine::Json& entry, const char* field, std::string& out) const {
        if (entry.contains(field) && entry[field].is_string()) out = entry[field].get<std::string>();
    }
    void Flag(const engine::Json& entry, const char* field, bool& out) const {
        if (entry.contains(field) && entry[field].is_boolean()) out = entry[field].get<bool>();
    }
    template <class N>
    void Number(const engine::Json& entry, std::size_t index, const char* field, N& out, bool nonNegative) const {
        if (!entry.contains(field)) return;
        const engine::Json& value = entry[field];
        if (!value.is_number()) {
            Problem(index, std::string(field) + " is not a number; default kept");
            return;
        }
        const double number = value.get<double>();
        if (nonNegative && number < 0.0) {
            Problem(index, std::string("negative ") + field + "; default kept");
            return;
        }
        out = static_cast<N>(number);
    }
    void Colour(const engine::Json& entry, const char* field, glm::vec4& out) const {
        if (!entry.contains(field) || !entry[field].is_array() || entry[field].size() != 4) return;
        for (int i = 0; i < 4; ++i)
            if (entry[field][i].is_number()) out[i] = entry[field][i].get<float>();
    }
    void Card(const engine::Json& entry, std::size_t index, GameplayBonus& card) const {
        Text(entry, "icon", card.icon);
        Text(entry, "title", card.title);
        Text(entry, "description", card.description);
        Colour(entry, "titleBkgColor", card.titleBkgColor);
        Colour(entry, "bkgColor", card.bkgColor);
        Flag(entry, "oneTimeBonus", card.oneTimeBonus);
        Number(entry, index, "moneyValue", card.moneyValue, true);
    }
};

// The filed assets in enumeration order, a default for every value without one.
template <class TAsset, class E, class Make>
std::vector<TAsset> Complete(std::vector<std::optional<TAsset>>& slots, const std::string& file, Make make) {
    std::vector<TAsset> assets;
    for (const auto& entry : EnumNames(E{})) {
        auto& slot = slots[static_cast<std::size_t>(entry.value)];
        if (!slot) {
            engine::Log::Warning(file + ": no entry for " + entry.name + "; defaults used");
            slot = make(entry.value);
        }
        assets.push_back(std::move(*slot));
    }
    return assets;
}

template <class TAsset, class E, class Fill, class Make>
std::vector<TAsset> ReadCards(const std::string& name, const char* keyField, Fill fill, Make make) {
    const Reader reader(name);
    std::vector<std::optional<TAsset>> slots(EnumNames(E{}).size());
    if (reader.ok) {
        for (std::size_t i = 0; i < reader.document.size(); ++i) {
            const engine::Json& entry = reader.document[i];
            std::optional<E> key = reader.template Key<E>(entry, i, keyField);
            if (!key) continue;
            auto& slot = slots[static_cast<std::size_t>(*key)];
            if (slot) {
                reader.Problem(i, std::string("second entry for ") + NameOf(*key) + "; the first is kept");
                continue;
            }
            TAsset asset = make(*key);
            reader.Card(entry, i, asset);
            fill(reader, entry, i, asset);
            slot = std::move(asset);
        }
        return Complete<TAsset, E>(slots, reader.file, make);
    }
    std::vector<TAsset> assets;
    for (const auto& entry : EnumNames(E{})) assets.push_back(make(entry.value));
    return assets;
}

WeaponBonus DefaultWeaponCard(WeaponType type) {
    WeaponBonus card;
    card.weaponType = type;
    card.title = NameOf(type);
    card.icon = std::string("Weapon_") + NameOf(type);
    card.PrefillUpgrades();
    card.moneyValue = card.basePrice;
    return card;
}

}  // namespace

GameDataBase* GameDataBase::Instance() {
    return useDefault ? &Loaded() : current;
}
void GameDataBase::SetInstance(GameDataBase* database) {
    current = database;
    useDefault = false;
}
void GameDataBase::UseDefault() {
    useDefault = true;
}

GameDataBase GameDataBase::Load() {
    // Skin blocks by weapon: the skin enumeration puts the laser before the air bombing.
    static constexpr WeaponSkin kBaseSkin[kWeaponTypeCount] = {
        WeaponSkin::CannonBase,       WeaponSkin::GatlinBase,          WeaponSkin::NukeBase,
        WeaponSkin::FlamethrowerBase, WeaponSkin::AirBombingBase,      WeaponSkin::LaserBase,
        WeaponSkin::BowBase,          WeaponSkin::GrenadeLauncherBase, WeaponSkin::TrapGunBase,
    };
    GameDataBase database;
    for (int i = 0; i < kWeaponTypeCount; ++i) {
        const auto type = static_cast<WeaponType>(i);
        const std::string path = WeaponAssetPath(type);
        WeaponAsset asset;
        if (const WeaponAsset* loaded = engine::Resources::Default().Load<WeaponAsset>(path)) {
            asset = *loaded;
            asset.Sanitise(path);
        } else {
            engine::Log::Error(path + ": no weapon asset; the weapon keeps its authored stats");
        }
        asset.weaponType = type;
        if (asset.availableSkins.empty()) {
            const int base = static_cast<int>(kBaseSkin[i]);
            for (int k = 0; k < 3; ++k) asset.availableSkins.push_back(static_cast<WeaponSkin>(base + k));
        }
        database.weaponDataBase.assets.push_back(std::move(asset));
    }

    database.skillBonusDataBase.assets = ReadCards<SkillBonus, SkillBonusType>(
        "SkillBonuses", "type",
        [](const Reader& r, const engine::Json& entry, std::size_t i, SkillBonus& card) {
            if (!entry.contains("class") || !entry["class"].is_string()) {
                r.Problem(i, std::string("no class; ") + NameOf(DefaultClassOf(card.type)) + " used");
            } else {
                const std::string name = entry["class"].get<std::string>();
                if (auto cls = EnumFromName<SkillBonusClass>(name))
                    card.bonusClass = *cls;
                else
                    r.Problem(i, "unknown class \"" + name + "\"; " + NameOf(DefaultClassOf(card.type)) + " used");
            }
            r.Number(entry, i, "damageBonusPercentage", card.damageBonusPercentage, false);
            r.Number(entry, i, "reloadSpeedPercentage", card.reloadSpeedPercentage, false);
            r.Number(entry, i, "healPercentage", card.healPercentage, true);
            r.Number(entry, i, "currencyAmount", card.currencyAmount, true);
        },
        [](SkillBonusType type) {
            SkillBonus card(type);
            card.title = NameOf(type);
            // Money and heal are spent at once, never re-applied.
            card.oneTimeBonus = card.bonusClass == SkillBonusClass::CurrencyBonus ||
                                card.bonusClass == SkillBonusClass::HealBonus;
            return card;
        });

    database.weaponBonusDataBase.assets = ReadCards<WeaponBonus, WeaponType>(
        "WeaponBonuses", "weaponType",
        [](const Reader& r, const engine::Json& entry, std::size_t i, WeaponBonus& card) {
            r.Number(entry, i, "basePrice", card.basePrice, true);
            if (entry.contains("upgrades") && entry["upgrades"].is_array()) {
                std::vector<WeaponBonus::Upgrade> prices;
                bool bad = false;
                for (const engine::Json& level : entry["upgrades"]) {
                    int price = 0;
                    if (level.is_object() && level.contains("moneyValue") && level["moneyValue"].is_number())
                        price = static_cast<int>(level["moneyValue"].get<double>());
                    else
                        bad = true;
                    if (price < 0) bad = true;
                    prices.push_back({price < 0 ? 0 : price});
                }
                if (bad) r.Problem(i, "a price is missing or negative; prices from basePrice used");
                if (bad || prices.empty()) {
                    card.upgrades.clear();
                    card.PrefillUpgrades();
                } else {
                    card.upgrades = std::move(prices);
                }
            }
        },
        DefaultWeaponCard);

    database.weaponSkinDataBase.assets = ReadCards<WeaponSkinBonus, WeaponSkin>(
        "WeaponSkins", "skin", [](const Reader&, const engine::Json&, std::size_t, WeaponSkinBonus&) {},
        [](WeaponSkin skin) {
            WeaponSkinBonus card(skin);
            card.title = NameOf(skin);
            return card;
        });
    return database;
}

std::vector<std::string> GameDataBase::CheckContent() const {
    std::vector<std::string> problems;
    for (const SkillBonus& card : skillBonusDataBase.assets) {
        const bool spentAtOnce =
            card.bonusClass == SkillBonusClass::CurrencyBonus || card.bonusClass == SkillBonusClass::HealBonus;
        if (spentAtOnce && !card.oneTimeBonus)
            problems.push_back(std::string("Databases/SkillBonuses.json: ") + NameOf(card.type) +
                               ": a money or heal card must be oneTimeBonus");
    }
    for (const WeaponBonus& card : weaponBonusDataBase.assets)
        if (card.upgrades.empty())
            problems.push_back(std::string("Databases/WeaponBonuses.json: ") + NameOf(card.weaponType) +
                               ": no price table");
    return problems;
}
