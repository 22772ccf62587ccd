/*
 * Checks how materials, textures and sprites load from a resource folder, and how a renderer
 * passes from a shared material to one of its own. The fixture points the resource root at a
 * temporary folder holding one red material and the texture it names. Piece builds a renderer on
 * that material, and the later tests clone such renderers to see what a copy takes along and what
 * stays separate. Failed loads are judged by an empty result together with the text left in the
 * harness's log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/Harness.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

// Builds just the start of a PNG: signature, IHDR chunk and a zero where the checksum belongs, 33
// bytes in all. There is no pixel data, so it serves only tests that need the size.
std::string Png(uint32_t w, uint32_t h) {
    // PNG stores numbers with the most significant byte first, so 256 becomes the bytes 0, 0, 1,
    // 0.
    auto be = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xff),
                           static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
    };
    // The explicit lengths matter: built from a plain literal, the five-byte part would end at its
    // first zero and lose three bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(w) + be(h) +
           std::string("\x08\x06\0\0\0", 5) + be(0);
}

class RenderMaterialTest : public ::testing::Test {
  protected:
    RenderMaterialTest() {
        engine::Resources::SetRoot(dir.path());
        // The folders have to exist before Write is used, because an output stream creates no
        // directories and the failure would pass unnoticed.
        std::filesystem::create_directories(dir.path() / "Materials");
        std::filesystem::create_directories(dir.path() / "Textures");
        Write("Materials/Red.json", R"({"color": [1, 0, 0, 1], "mainTexture": "Textures/Skin0"})");
        Write("Textures/Skin0.png", Png(256, 128));
    }
    void Write(const std::string& rel, const std::string& text) {
        // Binary mode keeps the line-ending bytes in the PNG signature unchanged on every
        // platform. The temporary stream closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(dir.path() / rel, std::ios::binary) << text;
    }
    MeshRenderer* Piece(const std::string& name) {
        auto* r = world.scene().CreateObject(name)->AddComponent<MeshRenderer>();
        r->sharedMaterial = engine::Resources::Load<Material>("Materials/Red");
        return r;
    }

    // Declared before the harness, so the folder is destroyed after it.
    test::TempDir dir;
    test::Harness world;
};

TEST_F(RenderMaterialTest, MaterialFilesNameColourAndTexture) {
    auto red = engine::Resources::Load<Material>("Materials/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->color, (Color{1, 0, 0, 1}));
    ASSERT_TRUE(red->mainTexture);
    EXPECT_EQ(red->mainTexture->width(), 256);
    EXPECT_EQ(red->mainTexture->height(), 128);
    auto sprite = engine::Resources::Load<engine::Sprite>("Textures/Skin0");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), (engine::Vec2{256, 128}));

    // This is valid JSON with a colour of the wrong type, so the load has to fail on the field,
    // and the log must name both the file and the field.
    Write("Materials/Bad.json", R"({"color": "red"})");
    // The text is longer than the 33 bytes Png writes, so the refusal comes from the missing
    // signature and not from a short file.
    Write("Textures/Fake.png", "GIF89a not a png at all....................");
    EXPECT_FALSE(engine::Resources::Load<Material>("Materials/Bad"));
    EXPECT_TRUE(world.log().Contains("Materials/Bad.json: color"));
    EXPECT_FALSE(engine::Resources::Load<engine::Texture>("Textures/Fake"));
    EXPECT_TRUE(world.log().Contains("Fake.png: not a PNG"));
}

TEST_F(RenderMaterialTest, ATextureIsTheFirstCandidateThatIsAFileWithItsFullName) {
    // A folder or a pipe named like the resource is passed over; a pipe is never waited on.
    std::filesystem::create_directories(dir.path() / "Textures/Dir");
    Write("Textures/Dir.png", Png(4, 2));
    ASSERT_EQ(::mkfifo((dir.path() / "Textures/Pipe").c_str(), 0600), 0);
    Write("Textures/Pipe.png", Png(8, 2));
    ASSERT_EQ(::mkfifo((dir.path() / "Textures/OnlyPipe.png").c_str(), 0600), 0);
    // Twenty bytes reach to the end of the width: 8 of signature, 4 of length, 4 of chunk name and
    // 4 of width. The height is cut off.
    Write("Textures/Short.png", Png(2, 2).substr(0, 20));
    // The browser build's file system makes a plain file of a pipe.
    const bool pipes = std::filesystem::is_fifo(dir.path() / "Textures/Pipe");

    // In a row with a width, fileOrError is the file that must have been chosen. In a row with
    // width 0 it is text the log must contain.
    struct Case {
        const char* path;
        int width;  // 0: no texture
        const char* fileOrError;
        bool needsPipes;
    } cases[] = {
        {"Textures/Dir", 4, "Textures/Dir.png", false},
        {"/Textures/Pipe", 8, "Textures/Pipe.png", true},
        {"Textures/OnlyPipe", 0, "texture not found: Textures/OnlyPipe", true},
        {"Textures/Short", 0, "Short.png: PNG without a valid IHDR", false},
    };
    for (const auto& c : cases) {
        // Where the pipes turned out as plain files, those rows would find a file under the bare
        // name and their expectations would not apply.
        if (c.needsPipes && !pipes) {
            continue;
        }
        // Cleared for each row, so that an error left by an earlier one can neither satisfy nor
        // fail this one.
        world.log().Clear();
        auto texture = engine::Resources::Load<engine::Texture>(c.path);
        EXPECT_EQ(texture ? texture->width() : 0, c.width) << c.path;
        if (texture) {
            EXPECT_EQ(texture->file(), (dir.path() / c.fileOrError).string());
            EXPECT_FALSE(world.log().HasErrors()) << c.path;
        } else {
            EXPECT_TRUE(world.log().Contains(c.fileOrError)) << c.path;
        }
    }
}

TEST_F(RenderMaterialTest, EachObjectGetsItsOwnMaterialOnFirstUse) {
    auto* a = Piece("A");
    auto* b = Piece("B");
    auto shared = a->sharedMaterial;
    // Until material is called for the first time, drawing uses the shared object itself and not a
    // copy.
    EXPECT_EQ(a->drawMaterial(), shared);

    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "made once";
    own->color = Color::White();
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1})) << "the shared material is untouched";
    // The second renderer still draws with the shared material, so a change made through the first
    // one's copy must not reach it.
    EXPECT_EQ(b->drawMaterial()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(a->drawMaterial()->mainTexture, shared->mainTexture) << "the copy keeps the texture";
}

TEST_F(RenderMaterialTest, CloneGetsACopyOfTheSourcesOwnMaterialNotTheSameOne) {
    auto* source = Piece("Cube");
    source->material()->color = Color{0, 0, 1, 1};
    auto* clone = engine::Instantiate(source->sceneObject())->GetComponent<MeshRenderer>();
    ASSERT_NE(clone, nullptr);
    // Asked before material is called on the clone, since that call would make an own material and
    // hide a missing copy.
    ASSERT_TRUE(clone->hasOwnMaterial());
    EXPECT_NE(clone->material(), source->material());
    EXPECT_EQ(clone->material()->color, (Color{0, 0, 1, 1}));
    // The copy must be independent in both directions, so the clone is changed as well and the
    // source read again.
    clone->material()->color = Color::Black();
    EXPECT_EQ(source->material()->color, (Color{0, 0, 1, 1}));

    auto* plain = engine::Instantiate(Piece("Plain")->sceneObject())->GetComponent<MeshRenderer>();
    EXPECT_FALSE(plain->hasOwnMaterial()) << "nothing to copy until the source made its own";

    auto dump = engine::DumpObject(source->sceneObject());
    EXPECT_TRUE(dump["components"][0]["ownMaterial"].is_null()) << "the own copy is no template value";
}

// Clones copy a renderer without its field list: every field the list names must still come along.
TEST_F(RenderMaterialTest, CloneKeepsEveryListedFieldOfItsSource) {
    auto* source = Piece("Cube");
    source->mesh = engine::Resources::Load<engine::Mesh>("Meshes/Coin");
    source->castShadows = true;
    auto* clone = engine::Instantiate(source->sceneObject())->GetComponent<MeshRenderer>();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->mesh);
    EXPECT_EQ(clone->mesh, source->mesh);
    EXPECT_EQ(clone->sharedMaterial, source->sharedMaterial);
    // Comparing the dumps covers fields the lines above do not name. A field left at its default
    // on the source would match even if it were not copied, so a newly listed field needs a
    // distinct value set on the source.
    EXPECT_EQ(engine::DumpObject(clone->sceneObject())["components"],
              engine::DumpObject(source->sceneObject())["components"]);
}

/// A renderer with a field of its own: larger than the renderers kept in their own pool.
class GlowRenderer : public MeshRenderer {
  public:
    float glow = 0;
    // The base lists its fields first. Without that call the mesh and the shared material would be
    // missing from this type's list.
    void Reflect(engine::Fields& f) override {
        MeshRenderer::Reflect(f);
        f("glow", glow);
    }
};

TEST_F(RenderMaterialTest, ADerivedRendererIsClonedWithItsOwnFieldsAndFreedWithTheRest) {
    engine::TypeRegistry::Register<GlowRenderer>("GlowRenderer");
    auto* source = world.scene().CreateObject("Lamp")->AddComponent<GlowRenderer>();
    source->sharedMaterial = engine::Resources::Load<Material>("Materials/Red");
    source->glow = 2.5f;
    // Asking for the derived type matters: a clone made as a plain MeshRenderer would come back
    // null here.
    auto* clone = engine::Instantiate(source->sceneObject())->GetComponent<GlowRenderer>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->glow, 2.5f);
    EXPECT_EQ(clone->sharedMaterial, source->sharedMaterial);
    // Both are destroyed inside the test, so the freeing of the larger type runs here and does not
    // wait for the harness to be torn down.
    world.scene().DestroyImmediate(&clone->sceneObject());
    world.scene().DestroyImmediate(&source->sceneObject());
}

TEST_F(RenderMaterialTest, TemplatesNameMeshesAndMaterialsByPath) {
    // The fixture writes no mesh files, so the mesh path has to resolve to a built-in shape, while
    // the material comes from the temporary folder.
    auto tmpl = engine::Template::Parse(R"({"name": "Coin", "components": [
        {"type": "MeshRenderer", "mesh": "Meshes/Coin", "sharedMaterial": "Materials/Red"}]})",
                                        "Coin.json");
    auto* obj = engine::Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    auto* r = obj->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->mesh);
    EXPECT_GT(r->mesh->triangleCount(), 0);
    // Holds only if loading the same path again yields the very material the template's renderer
    // was given.
    EXPECT_EQ(r->sharedMaterial, engine::Resources::Load<Material>("Materials/Red"));
}

}  // namespace
