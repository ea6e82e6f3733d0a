// The garment from its second phase on: the paint layer (_RenderTex) over the confirmed base
// (_BaseTex), lit like Cloth1. The layer holds its colour premultiplied towards white (it starts
// transparent white and every pass blends over it), so the base takes the place of that white: a
// soft edge then lies between its two colours (game/brush/PaintComposite.h is the same formula).
// With _FlagLight 0 it is unlit and with _FlipY 1 it reads t flipped, which lays it out in texture
// space for the painter's bake into the base.
@shader Huewave/Cloth2
@property _BaseTex texture white
@property _RenderTex texture white
@property _FlagLight float 1
@property _FlipY float 0
@property _Glossiness float 0.2
@pass
@cull off
@vertex
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
void main() {
    v_uv = _FlipY > 0.5 ? vec2(a_uv.x, 1.0 - a_uv.y) : a_uv;
    v_normal = normalize(mat3(transpose(hw_WorldToObject)) * a_normal);
    v_world = (hw_ObjectToWorld * vec4(a_position, 1.0)).xyz;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
void main() {
    vec4 paint = texture(_RenderTex, v_uv);
    vec3 base = texture(_BaseTex, v_uv).rgb;
    vec3 albedo = clamp(paint.rgb - (1.0 - paint.a) * (1.0 - base), 0.0, 1.0);
    if (_FlagLight < 0.5) {
        fragColor = vec4(albedo, 1.0);
        return;
    }
    vec3 n = normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0);
    float diffuse = max(dot(n, normalize(hw_LightDirection)), 0.0);
    float rim = pow(diffuse, 16.0) * _Glossiness;
    fragColor = vec4(albedo * (hw_Ambient.rgb + hw_LightColor.rgb * diffuse) + hw_LightColor.rgb * rim, 1.0);
}
