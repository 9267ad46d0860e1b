/*
 * Moves element state between objects and one shared save record. On initialisation, StoreSaveable
 * loads the record, hands it to its elements and then initialises them; each ElementSaveable
 * parses its own text and restores itself before its waiting callbacks run. Saving goes the other
 * way: elements put their JSON into the record, which is then saved once. The guid is the key in
 * both directions, so it must be the same in the run that saves and the run that loads.
 */
#pragma once
// Dormant element store of the toolkit: elements with a GUID, stores that find them and
// save each element's JSON under its GUID in one StoreSave record. No scene uses it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "foundation/core/save/SaveData.h"

namespace CorvaneTools::Core::DesignPatterns::Datastores {

// A random (version 4) GUID in its usual text form.
std::string NewGuidString();

struct StoreSaveData {
    std::string guid;
    std::string value;
    template <class V>
    void Visit(V& v) {
        v.Field("guid", guid);
        v.Field("value", value);
    }
};

class StoreSave : public CorvaneTools::Core::Save::SaveData<StoreSave> {
public:
    std::vector<StoreSaveData> datas;

    std::string GetData(const std::string& guid) const;  // empty when absent
    void SetData(const std::string& guid, const std::string& value);

    template <class V>
    void Visit(V& v) {
        v.Field("datas", datas);
    }
};

class Element {
public:
    // Random for each new object, so an element whose data should be found again needs its earlier
    // guid assigned before Initialize.
    std::string guid = NewGuidString();
    std::string _name;
    bool initialized = false;
    std::vector<std::function<void()>> OnInitialize;

    virtual ~Element() = default;
    virtual void Initialize();
    // At once when initialised, else queued for Initialize.
    void AfterInitialization(std::function<void()> callback);
};

template <engine::Record TSave>
class ElementSaveable : public Element {
public:
    std::shared_ptr<StoreSave> storeSave;

    void Initialize() override {
        std::optional<TSave> read;
        // A missing record, an unknown guid and an empty stored value all end up as empty text,
        // which reaches FromElementSave as nullopt.
        std::string text = storeSave ? storeSave->GetData(guid) : std::string();
        if (!text.empty()) {
            // Parsing into a local value keeps a partly filled result away from the element: on
            // failure, read stays empty and the element starts as if it had no save.
            TSave value{};
            engine::JsonReadResult result = engine::FromJson(text, value, "element " + guid);
            if (result.ok) {
                read = std::move(value);
            } else {
                engine::Log::Warning("[Save] element " + guid + " holds unreadable data: " + result.error);
            }
        }
        // Restoring comes before the base call, because that call marks the element initialised
        // and runs callbacks that may read the restored state.
        FromElementSave(read);
        Element::Initialize();
    }

    void Save() {
        // Changes only the record in memory; StoreSaveable::Save is what saves the record itself.
        if (storeSave) storeSave->SetData(guid, engine::ToJson(ToElementSave()));
    }

protected:
    virtual void FromElementSave(const std::optional<TSave>& save) = 0;
    virtual TSave ToElementSave() const = 0;
};

template <class T>
class Store {
public:
    std::vector<std::shared_ptr<T>> elements;

    virtual ~Store() = default;

    // The store keeps ownership of the returned element, null entries are skipped, and the first
    // match wins if guids repeat.
    T* GetElementByGuid(const std::string& guid) const {
        for (const auto& element : elements)
            if (element && element->guid == guid) return element.get();
        return nullptr;
    }
    T* GetElementByName(const std::string& name) const {
        for (const auto& element : elements)
            if (element && element->_name == name) return element.get();
        return nullptr;
    }
    virtual void Initialize() {
        for (const auto& element : elements)
            if (element) element->Initialize();
    }
};

// T derives from some ElementSaveable.
template <class T>
class StoreSaveable : public Store<T> {
public:
    // Also random by default, so reaching the same record in a later run requires setting a stable
    // name before Initialize.
    std::string saveName = NewGuidString();
    std::shared_ptr<StoreSave> save;

    void Initialize() override {
        save = StoreSave::Create(saveName);
        save->Load();
        // Elements need the record before the base Initialize runs, since ElementSaveable reads
        // its text from it there.
        for (const auto& element : this->elements)
            if (element) element->storeSave = save;
        Store<T>::Initialize();
    }

    void Save() {
        // The record exists only after Initialize; before that, saving does nothing.
        if (!save) return;
        for (const auto& element : this->elements)
            if (element) element->Save();
        save->Save();
    }
};

}  // namespace CorvaneTools::Core::DesignPatterns::Datastores
