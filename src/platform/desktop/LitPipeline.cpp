/*
 * Runs the shader and GL state for lit, instanced meshes. Build has to succeed first; Begin then
 * loads camera and light and sets the depth state, and Draw adds only the texture, the UV scale
 * and the instances. Draw therefore relies on the program and blending left by the last Begin and
 * SetBlending.
 */
#include "platform/desktop/LitPipeline.h"

#include "platform/desktop/GlStateCache.h"
#include "platform/desktop/GpuTexture.h"
#include "platform/desktop/ShaderSources.h"

namespace platform {

bool LitPipeline::Build() {
    if (!program_.Build("lit", shaders::kLitVertex, shaders::kLitFragment)) {
        return false;
    }
    uniforms_.viewProjection = program_.Uniform("uViewProjection");
    uniforms_.toLight = program_.Uniform("uToLight");
    uniforms_.lightColor = program_.Uniform("uLightColor");
    uniforms_.ambient = program_.Uniform("uAmbient");
    uniforms_.cameraPosition = program_.Uniform("uCameraPosition");
    uniforms_.rim = program_.Uniform("uRim");
    uniforms_.uvScale = program_.Uniform("uUvScale");
    program_.Use();
    // A uniform is set on the program in use, hence Use just before. The program keeps the value,
    // so once is enough.
    glUniform1i(program_.Uniform("uTexture"), 0);
    return true;
}

void LitPipeline::Begin(const engine::Mat4& viewProjection, engine::Vec3 cameraPosition,
                        const SceneLight& light) {
    program_.Use();
    program_.SetMatrix4(uniforms_.viewProjection, viewProjection.m);
    program_.SetVec3(uniforms_.toLight, light.toLight.x, light.toLight.y, light.toLight.z);
    program_.SetVec3(uniforms_.lightColor, light.color.r, light.color.g, light.color.b);
    program_.SetVec3(uniforms_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    program_.SetVec3(uniforms_.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    program_.SetFloat(uniforms_.rim, light.rim);
    GlStateCache& gl = GlStateCache::Current();
    gl.SetEnabled(GL_DEPTH_TEST, true);
    gl.DepthFunc(GL_LEQUAL);
    // Meshes from templates may be mirrored by negative scale; no culling keeps them whole.
    gl.SetEnabled(GL_CULL_FACE, false);
    // Each Begin ends opaque, so a transparent pass has to call SetBlending after it.
    SetBlending(false);
}

void LitPipeline::SetBlending(bool transparent) {
    GlStateCache& gl = GlStateCache::Current();
    gl.SetEnabled(GL_BLEND, transparent);
    if (transparent) {
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 × 0.5 = 1, where the colour factors would give 0.75.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Transparent surfaces are still tested against depth but do not write it, so they cannot hide
    // what is drawn after them.
    gl.DepthMask(!transparent);
}

void LitPipeline::Draw(GpuMesh& mesh, const GpuTexture& texture, const std::vector<MeshInstance>& instances,
                       engine::Vec2 uvScale) {
    program_.SetVec2(uniforms_.uvScale, uvScale.x, uvScale.y);
    texture.Bind();
    mesh.DrawInstanced(instances);
}

}  // namespace platform
