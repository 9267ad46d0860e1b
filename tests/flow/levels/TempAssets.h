#pragma once
// A throw-away assets folder for one test: write JSON and tiny PNGs, point the default
// resource store at it, and put everything back afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/data/Resources.h"

class TempAssets {
public:
    TempAssets() : previous(engine::Resources::Default().Root()) {
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("holdline-assets-" + std::to_string(device()));
        std::filesystem::create_directories(root);
        engine::Resources::Default().Clear();
        engine::Resources::Default().SetRoot(root);
    }
    ~TempAssets() {
        engine::Resources::Default().Clear();
        engine::Resources::Default().SetRoot(previous);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        auto file = root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // rgba: width * height * 4 bytes, rows from the top.
    void WritePng(const std::string& name, int width, int height,
                  const std::vector<std::uint8_t>& rgba) const {
        auto file = root / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4);
    }

    std::filesystem::path root;

private:
    std::filesystem::path previous;
};
