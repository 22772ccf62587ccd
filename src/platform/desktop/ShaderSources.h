/*
 * Holds the GLSL text of three vertex and fragment pairs: lit instanced meshes, quads that face
 * the camera, and the flat interface. Within a pair, the outputs of the vertex stage must match
 * the inputs of the fragment stage by name and type. Attribute locations are fixed in the text, so
 * the code that sets up the vertex arrays has to use the same numbers.
 */
#pragma once

// GLSL bodies without a version line (ShaderProgram adds it), written to compile as ES 300 too.
namespace platform::shaders {

// A mat4 attribute fills four locations, 3 to 6, which is why aColor sits at 7. The inverse
// transpose keeps normals square to a stretched surface: a scale of (2, 1, 1) turns (1, 1, 0) into
// (0.5, 1, 0). It needs a model matrix that can be inverted.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * uUvScale;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Interpolation shortens normals, hence the normalize; uToLight is used as it comes and must have
// unit length. The rim is 0 where the surface faces the eye, an eighth of uRim at a dot product of
// 0.5 and all of it at the silhouette.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uRim;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = texture(uTexture, vUv) * vColor;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) + vec3(rim);
    fragColor = vec4(lit, base.a);
}
)";

// The corner is turned first and then laid along the camera's axes, so the quad spins while facing
// the viewer. vCorner stays unturned, so the shading turns with the quad.
inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    float c = cos(aRotation);
    float s = sin(aRotation);
    vec2 corner = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
    vec3 world = aCenterSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCenterSize.w;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Doubling suits corners at 0.5 from the centre: edge is then 1 at the border. At x = 0.4 edge is
// 0.8, halfway through the smoothstep, and shade is 0.85.
inline constexpr const char* kBillboardFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    // A lighter face with a darker rim reads as a small tumbling fragment.
    float edge = max(abs(vCorner.x), abs(vCorner.y)) * 2.0;
    float shade = mix(1.0, 0.7, smoothstep(0.6, 1.0, edge));
    fragColor = vec4(vColor.rgb * shade, vColor.a);
}
)";

// Pixels count down from the top while clip space counts up, so y is flipped. In an 800 by 600
// viewport, (200, 150) becomes (-0.5, 0.5).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = vec2(aPosition.x / uViewportSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewportSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
// Texts sit in a large atlas: medium precision could not tell its texels apart.
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace platform::shaders
