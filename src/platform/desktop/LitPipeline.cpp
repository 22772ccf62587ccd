/*
 * Sets up the lit shader and the GL state for instanced meshes. Build has to succeed first; Begin
 * then loads camera and light and resets to opaque drawing, SetBlending may switch that, and Draw
 * issues one mesh with one texture.
 */
#include "platform/desktop/LitPipeline.h"

#include "platform/desktop/GpuTexture.h"
#include "platform/desktop/ShaderSources.h"

namespace platform {

bool LitPipeline::Build() {
    if (!program_.Build("lit", shaders::kLitVertex, shaders::kLitFragment)) {
        return false;
    }
    uvScale_ = program_.Uniform("uUvScale");
    return true;
}

void LitPipeline::Begin(const engine::Mat4& viewProjection, engine::Vec3 cameraPosition,
                        const SceneLight& light) {
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(program_.Uniform("uToLight"), light.toLight.x, light.toLight.y, light.toLight.z);
    glUniform3f(program_.Uniform("uLightColor"), light.color.r, light.color.g, light.color.b);
    glUniform3f(program_.Uniform("uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(program_.Uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform1f(program_.Uniform("uRim"), light.rim);
    // The sampler reads texture unit 0, the unit Draw binds to.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes from templates may be mirrored by negative scale; no culling keeps them whole.
    glDisable(GL_CULL_FACE);
    SetBlending(false);
}

void LitPipeline::SetBlending(bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that drawing over an opaque target leaves it opaque: source
        // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested but not written, so a transparent surface cannot hide another one
        // drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void LitPipeline::Draw(GpuMesh& mesh, const GpuTexture& texture, const std::vector<MeshInstance>& instances,
                       engine::Vec2 uvScale) {
    program_.Use();
    glUniform2f(uvScale_, uvScale.x, uvScale.y);
    texture.Bind(0);
    mesh.DrawInstanced(instances);
}

}  // namespace platform
