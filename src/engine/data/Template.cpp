#include "engine/data/Template.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonCursor.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Carries a finished message up to Instantiate or LoadScene. Those catch std::exception, so errors
// of other kinds thrown while building are logged there too.
class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PendingFields {
    Component* component;
    size_t typeAt;  // where its "type" string starts, or JsonCursor::kNone
    size_t node;    // its object's place in TreeBuilder::nodes_
    size_t index;   // its place in the object's component list
};

/// A field value left for the second pass: it may name an object further on in the file. Kept small:
/// a template of screens leaves hundreds.
struct DeferredField {
    size_t at;              // where the value starts in the text
    std::uint32_t pending;  // its component's place in TreeBuilder::pending_
    std::uint16_t slot;     // its place in the component's field list
    std::uint16_t depth;    // the cursor's depth there (at most kMaxJsonDepth + 1)
};
static_assert(kMaxJsonDepth < UINT16_MAX);

/// Builds object trees straight from template JSON text in two passes: structure and the fields that
/// need nothing else first, then the fields that may name objects, so that references can point
/// anywhere inside the file. Faults come as if the structure were read whole before any field: a
/// structure fault first, else the first field fault in file order. A checking builder checks the text
/// as it goes; a trusting one reads text checked before (see ReadableText). A fault in the text is an
/// error ("cannot read"), never a crash.
class TreeBuilder {
  public:
    // The file name and text outlive the builder (a template's own, or the scene loader's locals).
    TreeBuilder(Scene& scene, const std::string& file, const std::string& text, JsonCursor::Mode mode)
        : scene_(scene),
          file_(file),
          text_(text),
          cursor_(text, mode),
          lookup_(text, JsonCursor::Mode::Trusting) {}

    static constexpr size_t kNoNode = static_cast<size_t>(-1);

    JsonCursor& cursor() { return cursor_; }

    /// Builds the object whose JSON stands next at the cursor. parentNode is the place in nodes_ of
    /// the parent's record, or kNoNode for a root of the file.
    SceneObject* BuildNode(SceneObject* parent, size_t parentNode) {
        if (cursor_.Next() != '{') {
            CheckRead();
            Fail(PathOf(parentNode), "an object must be a JSON object");
        }
        // Read ahead wherever the name stands: the object is made with it before its members are read.
        size_t nameAt = cursor_.MemberValueAt("name");
        const std::string_view* name = nameAt == JsonCursor::kNone ? &kUnnamed : StringAt(nameAt);
        if (name == nullptr) {
            Fail(PathOf(parentNode), "\"name\" must be a string");
        }
        SceneObject* obj = scene_.CreateObjectUnderConstruction(std::string(*name), parent);
        created_.emplace_back(obj);
        size_t here = nodes_.size();
        nodes_.push_back({parentNode, nameAt});
        cursor_.BeginObject();
        std::string_view key;
        while (cursor_.NextKey(key)) {
            if (key == "name") {
                cursor_.SkipValue();
            } else if (key == "tag") {
                std::string_view tag;
                if (!cursor_.ReadString(tag)) {
                    Fail(PathOf(here), "\"tag\" must be a string");
                }
                obj->SetTag(std::string(tag));
            } else if (key == "active") {
                bool active = true;
                if (!cursor_.ReadBool(active)) {
                    Fail(PathOf(here), "\"active\" must be true or false");
                }
                obj->SetActive(active);
            } else if (key == "transform") {
                ReadTransform(*obj, here);
            } else if (key == "components") {
                ReadComponents(*obj, here);
            } else if (key == "children") {
                if (!EnterList(here, "children")) {
                    continue;
                }
                while (cursor_.NextItem()) {
                    BuildNode(obj, here);
                }
            } else {
                Fail(PathOf(here), "unknown key \"" + std::string(key) + "\"");
            }
        }
        CheckRead();
        return obj;
    }

    void ApplyFields(const std::function<SceneObject*(const std::string&)>& resolve) {
        FieldReadContext ctx{resolve};
        Json value;
        std::optional<Fields> fields;
        size_t listed = kNoNode;  // whose fields are listed
        // Every value left waiting stands before the first fault of the first pass, if any.
        for (const auto& d : deferred_) {
            const PendingFields& p = pending_[d.pending];
            if (d.pending != listed) {
                fields.emplace();
                p.component->Reflect(*fields);
                listed = d.pending;
            }
            const FieldSlot& slot = fields->slots()[d.slot];
            cursor_.Seek(d.at, d.depth);
            try {
                ReadField(slot, value, ctx);
            } catch (const FieldError& e) {
                Fail(WhereOf(p) + "." + slot.name, e.what());
            }
        }
        if (!fieldFault_.empty()) {
            throw TemplateError(fieldFault_);
        }
    }

    // Straight from the text when the value has the plain shape the field takes, else as a Json value.
    void ReadField(const FieldSlot& slot, Json& value, const FieldReadContext& ctx) {
        cursor_.Next();
        size_t at = cursor_.at();
        size_t depth = cursor_.depth();
        if (slot.ops->ReadText(cursor_, slot.ptr, ctx)) {
            return;
        }
        cursor_.Seek(at, depth);
        if (!cursor_.ReadValue(value)) {
            CheckRead();
        }
        slot.ops->Read(value, slot.ptr, ctx);
    }

    /// Removes whatever was built when the file turned out broken.
    void Abandon() {
        // Goes in creation order, parents before children. The null check skips entries whose
        // object is already gone, as can happen once its parent has been destroyed.
        for (auto& ref : created_) {
            if (SceneObject* obj = ref.get()) {
                scene_.DestroyImmediate(obj);
            }
        }
    }

    // Joins file, place and reason into one message, such as "Prefabs/Cube.json: Root/Cube:
    // unknown key". It does not return, so callers need no exit path after it.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw TemplateError(file_ + ": " + where + ": " + what);
    }

    /// Fails when the cursor met text it cannot read (only text that was not checked first).
    void CheckRead() const {
        if (cursor_.failed()) {
            Fail("", "cannot read the text at byte " + std::to_string(cursor_.at()));
        }
    }

  private:
    /// Enters the list under key, or returns false for null, which lists nothing.
    bool EnterList(size_t node, const char* key) {
        char next = cursor_.Next();
        if (next == 'n') {
            cursor_.SkipValue();
            return false;
        }
        if (next != '[') {
            CheckRead();
            Fail(PathOf(node), "\"" + std::string(key) + "\" must be an array");
        }
        return cursor_.BeginArray();
    }

    void ReadTransform(SceneObject& obj, size_t node) {
        char next = cursor_.Next();
        if (next == 'n') {
            cursor_.SkipValue();
            return;
        }
        if (next != '{') {
            CheckRead();
            Fail(PathOf(node), "\"transform\" must be an object");
        }
        cursor_.BeginObject();
        std::string_view key;
        Json value;
        while (cursor_.NextKey(key)) {
            Vec3 v;
            if (!ReadVec3(v, value)) {
                CheckRead();
                Fail(PathOf(node) + ".transform." + std::string(key), "expected [x, y, z]");
            }
            if (key == "position") {
                obj.transform().SetLocalPosition(v);
            } else if (key == "rotation") {
                obj.transform().SetLocalEulerAngles(v);
            } else if (key == "scale") {
                obj.transform().SetLocalScale(v);
            } else {
                Fail(PathOf(node) + ".transform", "unknown key \"" + std::string(key) + "\"");
            }
        }
        CheckRead();
    }

    bool ReadVec3(Vec3& v, Json& value) {
        cursor_.Next();
        size_t at = cursor_.at();
        size_t depth = cursor_.depth();
        float f[3];
        size_t count = 0;
        if (cursor_.ReadFloats(f, 3, count) && count == 3) {
            v = {f[0], f[1], f[2]};
            return true;
        }
        cursor_.Seek(at, depth);  // read again whole, to tell broken text from a wrong value
        return cursor_.ReadValue(value) && FromJson(value, v);
    }

    void ReadComponents(SceneObject& obj, size_t node) {
        if (!EnterList(node, "components")) {
            return;
        }
        for (size_t i = 0; cursor_.NextItem(); ++i) {
            if (cursor_.Next() != '{') {
                CheckRead();
                Fail(PathOf(node) + ":components[" + std::to_string(i) + "]",
                     "a component must be a JSON object");
            }
            size_t at = cursor_.at();
            size_t depth = cursor_.depth();
            // The type first, wherever it stands: the component is made before its fields are read.
            size_t typeAt = cursor_.MemberValueAt("type");
            const std::string_view* type = typeAt == JsonCursor::kNone ? &kNoType : StringAt(typeAt);
            if (type == nullptr) {
                Fail(ComponentWhere(PathOf(node), JsonCursor::kNone, i), "\"type\" must be a string");
            }
            std::string typeName(*type);  // the view goes with the next string read
            auto component = TypeRegistry::Create(typeName);
            if (!component) {
                Fail(ComponentWhere(PathOf(node), typeAt, i), "unknown component type \"" + typeName + "\"");
            }
            Component* raw = obj.AddComponent(std::move(component));
            pending_.push_back({raw, typeAt, node, i});
            cursor_.Seek(at, depth);
            ReadFieldsNow();
        }
        CheckRead();
    }

    /// Reads the fields of the component just made that need nothing else of the tree (numbers,
    /// flags, null, arrays of numbers) and leaves the others (strings, lists, records) for
    /// ApplyFields. A fault is kept, not thrown, so that a structure fault further on still comes first.
    void ReadFieldsNow() {
        const size_t index = pending_.size() - 1;
        Fields fields;
        pending_.back().component->Reflect(fields);
        const FieldReadContext none;  // no object path is read now
        Json value;
        cursor_.BeginObject();
        std::string_view key;
        while (cursor_.NextKey(key)) {
            if (!fieldFault_.empty() || key == "type") {
                cursor_.SkipValue();
                continue;
            }
            cursor_.Next();
            size_t at = cursor_.at();
            size_t depth = cursor_.depth();
            if (key == "enabled") {
                bool enabled = true;
                if (cursor_.ReadBool(enabled)) {
                    pending_.back().component->SetEnabled(enabled);
                    continue;
                }
                KeepFault(WhereOf(pending_.back()) + ".enabled", "expected true or false");
            } else if (const FieldSlot* slot = fields.Find(key); slot == nullptr) {
                KeepFault(WhereOf(pending_.back()), "unknown field \"" + std::string(key) + "\"");
            } else if (char first = cursor_.Next(); first == '"' || first == '{' || first == '[') {
                if (first == '[' && slot->ops->ReadText(cursor_, slot->ptr, none)) {
                    continue;
                }
                deferred_.push_back({at, static_cast<std::uint32_t>(index),
                                     static_cast<std::uint16_t>(slot - fields.slots().data()),
                                     static_cast<std::uint16_t>(depth)});
            } else {
                // A number, flag or null: a Json value that costs no allocation.
                if (!cursor_.ReadValue(value)) {
                    CheckRead();
                }
                try {
                    slot->ops->Read(value, slot->ptr, none);
                    continue;
                } catch (const FieldError& e) {
                    KeepFault(WhereOf(pending_.back()) + "." + std::string(key), e.what());
                }
            }
            cursor_.Seek(at, depth);
            cursor_.SkipValue();
        }
    }

    void KeepFault(const std::string& where, const std::string& what) {
        if (fieldFault_.empty()) {
            fieldFault_ = file_ + ": " + where + ": " + what;
        }
    }

    // The string at a place in the text, or null when something else stands there. A view of the
    // text, or of a buffer that the next string read overwrites.
    const std::string_view* StringAt(size_t at) {
        lookup_.Seek(at, 0);
        return lookup_.ReadString(lastString_) ? &lastString_ : nullptr;
    }
    std::string NameAt(size_t nameAt) {
        const std::string_view* name = nameAt == JsonCursor::kNone ? &kUnnamed : StringAt(nameAt);
        return std::string(name != nullptr ? *name : kUnnamed);
    }

    // Made only for a message: most files are whole, and a path per component was a string each.
    std::string ComponentWhere(const std::string& nodePath, size_t typeAt, size_t index) {
        const std::string_view* type = typeAt == JsonCursor::kNone ? nullptr : StringAt(typeAt);
        bool named = type != nullptr && !type->empty();
        return nodePath + ":" + (named ? std::string(*type) : "components[" + std::to_string(index) + "]");
    }
    std::string WhereOf(const PendingFields& p) { return ComponentWhere(PathOf(p.node), p.typeAt, p.index); }
    // "Root/Child/Leaf", made only for a message: a path kept per object was a string each.
    std::string PathOf(size_t node) {
        std::string path;
        for (size_t at = node; at != kNoNode; at = nodes_[at].parent) {
            std::string name = NameAt(nodes_[at].nameAt);
            path = path.empty() ? name : name + "/" + path;
        }
        return path;
    }

    static constexpr std::string_view kUnnamed = "SceneObject";
    static constexpr std::string_view kNoType{};

    Scene& scene_;
    const std::string& file_;
    const std::string& text_;
    JsonCursor cursor_;
    JsonCursor lookup_;  // reads names and types again for messages, away from cursor_
    std::string_view lastString_;
    std::vector<Ref<SceneObject>> created_;
    std::vector<PendingFields> pending_;
    std::vector<DeferredField> deferred_;
    std::string fieldFault_;  // the first field fault of the first pass, kept for after the structure
    struct NodeRecord {
        size_t parent;  // place in nodes_, or kNoNode
        size_t nameAt;  // where its name string starts in the text, or JsonCursor::kNone
    };
    std::vector<NodeRecord> nodes_;  // each object built, in order
};

/// The text a builder reads: the file's own when the quick reader takes it whole, else the library's
/// rewrite of it (a repeated key, an escaped surrogate pair, an integer past 64 bits), or null with the
/// library's message when the text is broken.
const std::string* ReadableText(const std::string& text, std::string& rewritten, std::string& error) {
    if (JsonCursor::Takes(text)) {
        return &text;
    }
    Json json;
    if (!ParseJson(text, json, error)) {
        return nullptr;
    }
    rewritten = json.dump();
    return &rewritten;
}

// The parent decides the scene, even when a different one is active. Both callers run this before
// their try block, so the logic_error reaches whoever called Instantiate instead of becoming a
// logged null.
Scene& TargetScene(SceneObject* parent) {
    Scene* scene = parent != nullptr ? &parent->scene() : Scene::Active();
    if (scene == nullptr) {
        throw std::logic_error("Instantiate needs an active scene");
    }
    return *scene;
}

SceneObject* CloneNode(Scene& scene, const SceneObject& src, std::string&& name, SceneObject* parent,
                       FieldCloneContext& ctx) {
    SceneObject* copy = scene.CreateObjectUnderConstruction(std::move(name), parent);
    ctx.objects.Add(&src, copy);
    copy->CopyStateFrom(src);
    for (const auto& c : src.components()) {
        if (c->isDestroyed()) {
            continue;
        }
        auto fresh = TypeRegistry::CreateLike(*c);
        if (!fresh) {
            throw TemplateError("cannot clone " + src.name() + ": component type \"" + c->TypeName() +
                                "\" is not registered");
        }
        fresh->SetEnabled(c->enabled());
        Component* raw = copy->AddComponent(std::move(fresh));
        ctx.components.Add(c.get(), raw);
    }
    copy->CopyLookupFrom(src);
    for (SceneObject* child : src.children()) {
        CloneNode(scene, *child, std::string(child->name()), copy, ctx);
    }
    return copy;
}

std::string CloneName(const std::string& original) {
    constexpr std::string_view kSuffix = "(Clone)";
    std::string name;
    name.reserve(original.size() + kSuffix.size());
    name.append(original).append(kSuffix);
    return name;
}

// "." names the root itself; an object outside the root has no path (empty).
std::string PathFrom(const SceneObject* root, const SceneObject* obj) {
    if (obj == root) {
        return ".";
    }
    std::string path;
    // Climbs from obj and puts each name in front, stopping before root's own name: "B" under "A"
    // under the root gives "A/B". A null obj skips the loop and gives an empty path.
    for (const SceneObject* o = obj; o != nullptr && o != root; o = o->parent()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
        // The top of the tree came before root, so obj lies outside it and the partial path is
        // dropped.
        if (o->parent() == nullptr && root != nullptr) {
            return "";
        }
    }
    return path;
}

// The counterpart of BuildNode, using the keys it accepts. Tag and active are written only when
// they differ from "Untagged" and true, and empty component and child lists are left out.
Json DumpNode(const SceneObject& obj, const FieldWriteContext& ctx) {
    Json node = Json::object();
    node["name"] = obj.name();
    if (obj.tag() != "Untagged") {
        node["tag"] = obj.tag();
    }
    if (!obj.activeSelf()) {
        node["active"] = false;
    }
    node["transform"] = {{"position", ToJson(obj.transform().localPosition())},
                         {"rotation", ToJson(obj.transform().localEulerAngles())},
                         {"scale", ToJson(obj.transform().localScale())}};
    Json comps = Json::array();
    for (const auto& c : obj.components()) {
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        Fields fields;
        c->Reflect(fields);
        // These are the slots ApplyFields looks up, so a field is written under the name it is
        // read by.
        for (const auto& s : fields.slots()) {
            cj[s.name] = s.ops->Write(s.ptr, ctx);
        }
        comps.push_back(cj);
    }
    if (!comps.empty()) {
        node["components"] = comps;
    }
    Json kids = Json::array();
    for (SceneObject* child : obj.children()) {
        kids.push_back(DumpNode(*child, ctx));
    }
    if (!kids.empty()) {
        node["children"] = kids;
    }
    return node;
}

/// Adds the objects of a scene file's text to the scene, or removes what it made and returns false
/// with the error.
bool BuildScene(Scene& scene, const std::string& file, const std::string& text, JsonCursor::Mode mode,
                std::string& error) {
    TreeBuilder builder(scene, file, text, mode);
    std::vector<SceneObject*> roots;
    try {
        JsonCursor& cursor = builder.cursor();
        bool listed = false;
        std::string_view key;
        if (cursor.Next() == '{' && cursor.BeginObject()) {
            while (cursor.NextKey(key)) {
                if (key != "objects") {
                    cursor.SkipValue();
                    continue;
                }
                if (cursor.Next() != '[') {
                    builder.Fail("", "a scene needs an \"objects\" array");
                }
                cursor.BeginArray();
                listed = true;
                while (cursor.NextItem()) {
                    roots.push_back(builder.BuildNode(nullptr, TreeBuilder::kNoNode));
                }
            }
            cursor.Finish();
        }
        builder.CheckRead();
        if (!listed) {
            builder.Fail("", "a scene needs an \"objects\" array");
        }
        builder.ApplyFields([&roots](const std::string& p) -> SceneObject* {
            size_t slash = p.find('/');
            std::string first = p.substr(0, slash);
            for (SceneObject* r : roots) {
                if (r->name() == first) {
                    return slash == std::string::npos ? r : r->Find(p.substr(slash + 1));
                }
            }
            return nullptr;
        });
    } catch (const std::exception& e) {
        error = e.what();
        builder.Abandon();
        return false;
    }
    for (SceneObject* root : roots) {
        scene.FinishConstruction(*root);
    }
    return true;
}

}  // namespace

std::string Template::name() const {
    JsonCursor cursor(text_, JsonCursor::Mode::Trusting);
    if (cursor.Next() != '{') {
        return "";
    }
    size_t nameAt = cursor.MemberValueAt("name");
    std::string_view name;
    if (nameAt == JsonCursor::kNone) {
        return "";
    }
    cursor.Seek(nameAt, 1);
    return cursor.ReadString(name) ? std::string(name) : "";
}

std::shared_ptr<Template> Template::Parse(std::string text, const std::string& file) {
    std::string rewritten, error;
    const std::string* readable = ReadableText(text, rewritten, error);
    if (readable == nullptr) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    return std::make_shared<Template>(readable == &text ? std::move(text) : std::move(rewritten), file);
}

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent) {
    Scene& scene = TargetScene(parent);
    TreeBuilder builder(scene, tmpl.file(), tmpl.text(), JsonCursor::Mode::Trusting);
    try {
        SceneObject* root = builder.BuildNode(parent, TreeBuilder::kNoNode);
        root->SetName(CloneName(root->name()));
        builder.ApplyFields([root](const std::string& path) -> SceneObject* {
            return path.empty() || path == "." ? root : root->Find(path);
        });
        scene.FinishConstruction(*root);
        return root;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        builder.Abandon();
        return nullptr;
    }
}

SceneObject* Instantiate(const std::shared_ptr<Template>& tmpl, SceneObject* parent) {
    if (!tmpl) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    return Instantiate(*tmpl, parent);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    return Instantiate(original, parent, CloneName(original.name()));
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, std::string name) {
    Scene& scene = TargetScene(parent);
    FieldCloneContext ctx;
    SceneObject* root = nullptr;
    try {
        root = CloneNode(scene, original, std::move(name), parent, ctx);
        for (auto& [src, dst] : ctx.components.pairs()) {
            if (dst->CopyFieldsFrom(*src, ctx)) {
                continue;
            }
            Fields from, to;
            const_cast<Component*>(src)->Reflect(from);
            dst->Reflect(to);
            for (size_t i = 0; i < from.slots().size() && i < to.slots().size(); ++i) {
                to.slots()[i].ops->Copy(to.slots()[i].ptr, from.slots()[i].ptr, ctx);
            }
        }
        scene.FinishConstruction(*root);
        return root;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        if (root != nullptr) {
            scene.DestroyImmediate(root);
        }
        return nullptr;
    }
}

bool LoadScene(Scene& scene, const std::string& path) {
    auto text = Resources::ReadText(path);
    if (!text) {
        Log::Error("scene not found: " + path);
        return false;
    }
    return LoadSceneText(scene, *text, path + ".json");
}

bool LoadSceneText(Scene& scene, const std::string& text, const std::string& file) {
    std::string error;
    // Checked while it is built: a scene file is read once, and a second pass only to check it cost
    // as much as the build.
    if (BuildScene(scene, file, text, JsonCursor::Mode::Checking, error)) {
        return true;
    }
    std::string rewritten;
    std::string parseError;
    const std::string* readable = ReadableText(text, rewritten, parseError);
    if (readable == nullptr) {
        Log::Error(file + ": " + parseError);
        return false;
    }
    if (readable == &text) {
        Log::Error(error);  // the text reads well: the fault is in what it describes
        return false;
    }
    // Text the quick reader leaves to the library (a repeated key, say): built from its rewrite.
    if (!BuildScene(scene, file, rewritten, JsonCursor::Mode::Trusting, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

// The old objects go before the file is read, so after a failed load only the kept ones remain.
bool LoadSceneReplacing(Scene& scene, const std::string& path) {
    scene.DestroyAllExceptKept();
    return LoadScene(scene, path);
}

// References are written as paths relative to root; objects outside it get an empty path.
Json DumpObject(const SceneObject& root) {
    FieldWriteContext ctx{[&root](const SceneObject* obj) { return PathFrom(&root, obj); }};
    return DumpNode(root, ctx);
}

void RegisterTemplateLoader() {
    Resources::RegisterLoader<Template>([](const std::string& path) -> std::shared_ptr<Template> {
        auto text = Resources::ReadText(path);
        if (!text) {
            Log::Error("template not found: " + path);
            return nullptr;
        }
        return Template::Parse(std::move(*text), path + ".json");
    });
}

}  // namespace engine
