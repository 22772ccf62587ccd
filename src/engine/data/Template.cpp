#include "engine/data/Template.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PendingFields {
    Component* component;
    const Json* json;
    size_t node;   // its object's place in TreeBuilder::nodes_
    size_t index;  // its place in the object's component list
};

/// Builds object trees from template JSON in two passes: structure first, then field values,
/// so that references can point anywhere inside the file.
class TreeBuilder {
  public:
    // The file name outlives the builder (a template's own, or the scene loader's local).
    TreeBuilder(Scene& scene, const std::string& file) : scene_(scene), file_(file) {}

    static constexpr size_t kNoNode = static_cast<size_t>(-1);

    /// parentNode is the place in nodes_ of the parent's record, or kNoNode for a root of the file.
    SceneObject* BuildNode(const Json& node, SceneObject* parent, size_t parentNode) {
        if (!node.is_object()) {
            Fail(PathOf(parentNode), "an object must be a JSON object");
        }
        const std::string* name = StringMember(node, "name", kUnnamed);
        if (name == nullptr) {
            Fail(PathOf(parentNode), "\"name\" must be a string");
        }
        SceneObject* obj = scene_.CreateObjectUnderConstruction(*name, parent);
        created_.emplace_back(obj);
        size_t here = nodes_.size();
        nodes_.push_back({parentNode, name});
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "name") {
                continue;
            } else if (key == "tag") {
                obj->SetTag(v.get<std::string>());
            } else if (key == "active") {
                obj->SetActive(v.get<bool>());
            } else if (key == "transform") {
                ReadTransform(v, *obj, here);
            } else if (key == "components") {
                ReadComponents(v, *obj, here);
            } else if (key == "children") {
                for (const auto& child : v) {
                    BuildNode(child, obj, here);
                }
            } else {
                Fail(PathOf(here), "unknown key \"" + key + "\"");
            }
        }
        return obj;
    }

    void ApplyFields(const std::function<SceneObject*(const std::string&)>& resolve) {
        FieldReadContext ctx{resolve};
        for (const auto& p : pending_) {
            Fields fields;
            p.component->Reflect(fields);
            for (auto it = p.json->begin(); it != p.json->end(); ++it) {
                if (it.key() == "type") {
                    continue;
                }
                if (it.key() == "enabled") {
                    p.component->SetEnabled(it.value().get<bool>());
                    continue;
                }
                const FieldSlot* slot = fields.Find(it.key());
                if (slot == nullptr) {
                    Fail(WhereOf(p), "unknown field \"" + it.key() + "\"");
                }
                try {
                    slot->ops->Read(it.value(), slot->ptr, ctx);
                } catch (const FieldError& e) {
                    Fail(WhereOf(p) + "." + it.key(), e.what());
                }
            }
        }
    }

    /// Removes whatever was built when the file turned out broken.
    void Abandon() {
        for (auto& ref : created_) {
            if (SceneObject* obj = ref.get()) {
                scene_.DestroyImmediate(obj);
            }
        }
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw TemplateError(file_ + ": " + where + ": " + what);
    }

  private:
    void ReadTransform(const Json& t, SceneObject& obj, size_t node) {
        for (auto it = t.begin(); it != t.end(); ++it) {
            Vec3 v;
            if (!FromJson(it.value(), v)) {
                Fail(PathOf(node) + ".transform." + it.key(), "expected [x, y, z]");
            }
            if (it.key() == "position") {
                obj.transform().SetLocalPosition(v);
            } else if (it.key() == "rotation") {
                obj.transform().SetLocalEulerAngles(v);
            } else if (it.key() == "scale") {
                obj.transform().SetLocalScale(v);
            } else {
                Fail(PathOf(node) + ".transform", "unknown key \"" + it.key() + "\"");
            }
        }
    }

    void ReadComponents(const Json& list, SceneObject& obj, size_t node) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            if (!c.is_object()) {
                Fail(PathOf(node) + ":components[" + std::to_string(i) + "]",
                     "a component must be a JSON object");
            }
            const std::string* type = StringMember(c, "type", kNoType);
            if (type == nullptr) {
                Fail(ComponentWhere(PathOf(node), c, i), "\"type\" must be a string");
            }
            auto component = TypeRegistry::Create(*type);
            if (!component) {
                Fail(ComponentWhere(PathOf(node), c, i), "unknown component type \"" + *type + "\"");
            }
            Component* raw = obj.AddComponent(std::move(component));
            pending_.push_back({raw, &c, node, i});
        }
    }

    // A member read in place (a copy of every name and type was a string each); null when not a string.
    static const std::string* StringMember(const Json& object, const char* key, const std::string& fallback) {
        auto it = object.find(key);
        if (it == object.end()) {
            return &fallback;
        }
        return it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    }

    // Made only for a message: most files are whole, and a path per component was a string each.
    static std::string ComponentWhere(const std::string& nodePath, const Json& component, size_t index) {
        auto type = component.find("type");
        bool named =
            type != component.end() && type->is_string() && !type->get_ref<const std::string&>().empty();
        return nodePath + ":" +
               (named ? type->get_ref<const std::string&>() : "components[" + std::to_string(index) + "]");
    }
    std::string WhereOf(const PendingFields& p) const {
        return ComponentWhere(PathOf(p.node), *p.json, p.index);
    }
    // "Root/Child/Leaf", made only for a message: a path kept per object was a string each.
    std::string PathOf(size_t node) const {
        std::string path;
        for (size_t at = node; at != kNoNode; at = nodes_[at].parent) {
            path = path.empty() ? *nodes_[at].name : *nodes_[at].name + "/" + path;
        }
        return path;
    }

    inline static const std::string kUnnamed = "SceneObject";
    inline static const std::string kNoType;

    Scene& scene_;
    const std::string& file_;
    std::vector<Ref<SceneObject>> created_;
    std::vector<PendingFields> pending_;
    struct NodeRecord {
        size_t parent;            // place in nodes_, or kNoNode
        const std::string* name;  // in the file's JSON, which outlives the builder
    };
    std::vector<NodeRecord> nodes_;  // each object built, in order
};

Scene& TargetScene(SceneObject* parent) {
    Scene* scene = parent != nullptr ? &parent->scene() : Scene::Active();
    if (scene == nullptr) {
        throw std::logic_error("Instantiate needs an active scene");
    }
    return *scene;
}

SceneObject* CloneNode(Scene& scene, const SceneObject& src, std::string name, SceneObject* parent,
                       FieldCloneContext& ctx) {
    SceneObject* copy = scene.CreateObjectUnderConstruction(std::move(name), parent);
    ctx.objects.Add(&src, copy);
    copy->SetTag(src.tag());
    copy->SetActive(src.activeSelf());
    copy->transform().SetLocalPosition(src.transform().localPosition());
    copy->transform().SetLocalRotation(src.transform().localRotation());
    copy->transform().SetLocalScale(src.transform().localScale());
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
    for (SceneObject* child : src.children()) {
        CloneNode(scene, *child, child->name(), copy, ctx);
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
    for (const SceneObject* o = obj; o != nullptr && o != root; o = o->parent()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
        if (o->parent() == nullptr && root != nullptr) {
            return "";
        }
    }
    return path;
}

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

}  // namespace

std::string Template::name() const {
    return root_.is_object() ? root_.value("name", std::string()) : "";
}

std::shared_ptr<Template> Template::Parse(const std::string& text, const std::string& file) {
    Json json;
    std::string error;
    if (!ParseJson(text, json, error)) {
        Log::Error(file + ": " + error);
        return nullptr;
    }
    return std::make_shared<Template>(std::move(json), file);
}

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent) {
    Scene& scene = TargetScene(parent);
    TreeBuilder builder(scene, tmpl.file());
    try {
        SceneObject* root = builder.BuildNode(tmpl.json(), parent, TreeBuilder::kNoNode);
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
    std::string file = path + ".json";
    Json json;
    std::string error;
    if (!ParseJson(*text, json, error)) {
        Log::Error(file + ": " + error);
        return false;
    }
    TreeBuilder builder(scene, file);
    std::vector<SceneObject*> roots;
    try {
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
            builder.Fail("", "a scene needs an \"objects\" array");
        }
        for (const auto& node : json["objects"]) {
            SceneObject* root = builder.BuildNode(node, nullptr, TreeBuilder::kNoNode);
            roots.push_back(root);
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
        Log::Error(e.what());
        builder.Abandon();
        return false;
    }
    for (SceneObject* root : roots) {
        scene.FinishConstruction(*root);
    }
    return true;
}

bool LoadSceneReplacing(Scene& scene, const std::string& path) {
    scene.DestroyAllExceptKept();
    return LoadScene(scene, path);
}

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
        return Template::Parse(*text, path + ".json");
    });
}

}  // namespace engine
