#include "platform/desktop/LitPipeline.h"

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
    glUniform1i(program_.Uniform("uTexture"), 0);
    return true;
}

void LitPipeline::Begin(const engine::Mat4& viewProjection, engine::Vec3 cameraPosition,
                        const SceneLight& light) {
    program_.Use();
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(uniforms_.toLight, light.toLight.x, light.toLight.y, light.toLight.z);
    glUniform3f(uniforms_.lightColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(uniforms_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(uniforms_.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform1f(uniforms_.rim, light.rim);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes from templates may be mirrored by negative scale; no culling keeps them whole.
    glDisable(GL_CULL_FACE);
    SetBlending(false);
}

void LitPipeline::SetBlending(bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void LitPipeline::Draw(GpuMesh& mesh, const GpuTexture& texture, const std::vector<MeshInstance>& instances,
                       engine::Vec2 uvScale) {
    program_.Use();
    glUniform2f(uniforms_.uvScale, uvScale.x, uvScale.y);
    texture.Bind(0);
    mesh.DrawInstanced(instances);
}

}  // namespace platform
