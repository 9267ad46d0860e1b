#include "engine/render/GltfLoader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/Escape.h"
#include "engine/render/PlaceholderArt.h"

namespace engine {

namespace {

// One component of element `index` of an accessor, as float (normalised integers scaled).
class AccessorReader {
public:
    AccessorReader(const tinygltf::Model& model, const tinygltf::Accessor& accessor) : accessor(accessor) {
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) return;
        const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return;
        const tinygltf::Buffer& buffer = model.buffers[view.buffer];
        componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        if (componentSize <= 0 || components <= 0) return;
        stride = accessor.ByteStride(view);
        if (stride <= 0) return;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        const std::size_t element = static_cast<std::size_t>(componentSize * components);
        const std::size_t span = accessor.count == 0 ? 0
            : accessor.byteOffset + static_cast<std::size_t>(stride) * (accessor.count - 1) + element;
        if (view.byteOffset + view.byteLength > buffer.data.size() || span > view.byteLength) return;
        data = buffer.data.data() + start;
    }

    bool Valid() const { return data != nullptr; }
    std::size_t Count() const { return accessor.count; }
    int Components() const { return components; }

    float Float(std::size_t index, int component) const {
        const unsigned char* p = data + index * static_cast<std::size_t>(stride) + static_cast<std::size_t>(component * componentSize);
        const bool norm = accessor.normalized;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return norm ? p[0] / 255.0f : p[0];
            case TINYGLTF_COMPONENT_TYPE_BYTE: { auto v = static_cast<signed char>(p[0]); return norm ? std::max(v / 127.0f, -1.0f) : v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t v; std::memcpy(&v, p, 2); return norm ? v / 65535.0f : v; }
            case TINYGLTF_COMPONENT_TYPE_SHORT: { std::int16_t v; std::memcpy(&v, p, 2); return norm ? std::max(v / 32767.0f, -1.0f) : v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t v; std::memcpy(&v, p, 4); return static_cast<float>(v); }
            default: return 0.0f;
        }
    }

    std::uint32_t Index(std::size_t index) const {
        const unsigned char* p = data + index * static_cast<std::size_t>(stride);
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
            default: return 0;
        }
    }

private:
    const tinygltf::Accessor& accessor;
    const unsigned char* data = nullptr;
    int componentSize = 0;
    int components = 0;
    int stride = 0;
};

const tinygltf::Accessor* FindAttribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                        const char* name) {
    auto it = primitive.attributes.find(name);
    if (it == primitive.attributes.end() || it->second < 0 || it->second >= static_cast<int>(model.accessors.size()))
        return nullptr;
    return &model.accessors[it->second];
}

glm::mat4 NodeTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Appends one primitive; false with a reason when its data is unusable.
bool AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& transform,
                     MeshData& out, std::string& reason) {
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) return true;  // lines, points: skipped
    const tinygltf::Accessor* positions = FindAttribute(model, primitive, "POSITION");
    if (!positions) { reason = "a primitive has no POSITION"; return false; }
    AccessorReader pos(model, *positions);
    if (!pos.Valid() || pos.Components() != 3) { reason = "POSITION data is out of range"; return false; }

    const tinygltf::Accessor* normals = FindAttribute(model, primitive, "NORMAL");
    const tinygltf::Accessor* uvs = FindAttribute(model, primitive, "TEXCOORD_0");
    const tinygltf::Accessor* colours = FindAttribute(model, primitive, "COLOR_0");
    std::optional<AccessorReader> nrm, uv, col;
    if (normals) nrm.emplace(model, *normals);
    if (uvs) uv.emplace(model, *uvs);
    if (colours) col.emplace(model, *colours);
    auto usable = [&](const std::optional<AccessorReader>& r, int minComponents) {
        return r && r->Valid() && r->Count() >= pos.Count() && r->Components() >= minComponents;
    };

    glm::vec4 base(1.0f);
    if (primitive.material >= 0 && primitive.material < static_cast<int>(model.materials.size())) {
        const auto& factor = model.materials[primitive.material].pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) base = glm::vec4(factor[0], factor[1], factor[2], 1.0f);
    }

    MeshData part;
    part.vertices.resize(pos.Count());
    for (std::size_t i = 0; i < pos.Count(); ++i) {
        Vertex& v = part.vertices[i];
        v.position = {pos.Float(i, 0), pos.Float(i, 1), pos.Float(i, 2)};
        if (usable(nrm, 3)) v.normal = {nrm->Float(i, 0), nrm->Float(i, 1), nrm->Float(i, 2)};
        if (usable(uv, 2)) v.uv = {uv->Float(i, 0), uv->Float(i, 1)};
        v.colour = base;
        if (usable(col, 3)) v.colour *= glm::vec4(col->Float(i, 0), col->Float(i, 1), col->Float(i, 2), 1.0f);
        v.colour.a = 1.0f;  // the whole model takes the instance colour
    }
    if (primitive.indices >= 0) {
        if (primitive.indices >= static_cast<int>(model.accessors.size())) { reason = "bad index accessor"; return false; }
        AccessorReader idx(model, model.accessors[primitive.indices]);
        if (!idx.Valid()) { reason = "index data is out of range"; return false; }
        part.indices.resize(idx.Count());
        for (std::size_t i = 0; i < idx.Count(); ++i) part.indices[i] = idx.Index(i);
    } else {
        part.indices.resize(pos.Count());
        for (std::size_t i = 0; i < pos.Count(); ++i) part.indices[i] = static_cast<std::uint32_t>(i);
    }
    part.indices.resize(part.indices.size() - part.indices.size() % 3);
    if (!part.IsValid()) { reason = "an index points past the vertices"; return false; }
    if (!normals) {  // flat normals from the faces
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            Vertex& a = part.vertices[part.indices[i]];
            const glm::vec3 n = glm::cross(part.vertices[part.indices[i + 1]].position - a.position,
                                           part.vertices[part.indices[i + 2]].position - a.position);
            if (glm::length(n) > 0.0f) a.normal = part.vertices[part.indices[i + 1]].normal =
                part.vertices[part.indices[i + 2]].normal = glm::normalize(n);
        }
    }
    out.Append(part, transform);
    return true;
}

GltfLoadResult Fail(const std::string& path, std::string reason) {
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    reason = EscapeControl(reason);  // one line, whatever the model's parser said
    Log::Warning("Cannot load model " + EscapeControl(path) + ": " + reason + "; using the fallback mesh");
    GltfLoadResult result;
    result.mesh = MakeFallbackMesh();
    result.error = reason;
    return result;
}

// Buffers and images a model names are read like the model: bounded, and only from its folder.
bool ReadModelPart(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* folder) {
    ReadResult read = ReadDataFile(*static_cast<const std::filesystem::path*>(folder), file, FileCaps::kMesh);
    if (!read.Ok()) {
        if (err) *err += read.error + "\n";
        return false;
    }
    out->assign(read.bytes.begin(), read.bytes.end());
    return true;
}

bool ModelPartExists(const std::string& file, void*) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

std::string SamePath(const std::string& file, void*) {
    return file;
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written while loading\n";
    return false;
}

// The JSON part of a model: the whole text, or a .glb's first chunk.
std::string_view ModelJson(const std::string& bytes, bool binary) {
    if (!binary) return bytes;
    if (bytes.size() < 20) return {};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, sizeof length);
    return std::string_view(bytes).substr(20, std::min<std::size_t>(length, bytes.size() - 20));
}

}  // namespace

GltfLoadResult LoadGltfMesh(const std::string& path) {
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    ReadResult read = ReadDataFile(folder, file, FileCaps::kMesh);
    if (read.status == ReadStatus::Missing) return Fail(path, "file not found");
    if (!read.Ok()) return Fail(path, read.error);
    const bool binary = file.extension() == ".glb";
    // The same nesting limit as every other document, before the model's own parser sees it.
    if (std::string_view json = ModelJson(read.bytes, binary); !json.empty()) {
        Json document;
        JsonReadResult parsed = ParseJson(json, document, "glTF");
        if (!parsed.ok) return Fail(path, parsed.error);
    }

    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({ModelPartExists, SamePath, ReadModelPart, RefuseWrite,
                           const_cast<std::filesystem::path*>(&folder)});
    tinygltf::Model model;
    std::string error, warning;
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(read.bytes.data()),
                                             static_cast<unsigned int>(read.bytes.size()), folder.string())
               : loader.LoadASCIIFromString(&model, &error, &warning, read.bytes.data(),
                                            static_cast<unsigned int>(read.bytes.size()), folder.string());
    if (!ok) return Fail(path, error.empty() ? "unreadable glTF" : error);

    MeshData mesh;
    mesh.name = std::filesystem::path(path).stem().string();
    std::string reason;
    bool good = true;
    std::function<void(int, const glm::mat4&, int)> visit = [&](int nodeIndex, const glm::mat4& parent, int depth) {
        if (!good || nodeIndex < 0 || nodeIndex >= static_cast<int>(model.nodes.size()) || depth > 64) return;
        const tinygltf::Node& node = model.nodes[nodeIndex];
        const glm::mat4 world = parent * NodeTransform(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size()))
            for (const auto& primitive : model.meshes[node.mesh].primitives)
                if (good) good = AppendPrimitive(model, primitive, world, mesh, reason);
        for (int child : node.children) visit(child, world, depth + 1);
    };
    if (!model.scenes.empty()) {
        const int scene = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                              ? model.defaultScene : 0;
        for (int node : model.scenes[scene].nodes) visit(node, glm::mat4(1.0f), 0);
    } else {
        for (const auto& m : model.meshes)
            for (const auto& primitive : m.primitives)
                if (good) good = AppendPrimitive(model, primitive, glm::mat4(1.0f), mesh, reason);
    }
    if (!good) return Fail(path, reason);
    if (mesh.IsEmpty()) return Fail(path, "no triangles");
    GltfLoadResult result;
    result.mesh = std::move(mesh);
    result.loaded = true;
    return result;
}

}  // namespace engine
