// The garment before its second phase: its colour (_Color) dyed by the paint layer (_PaintTex), with
// a soft fold shading (_FoldsValue), lit from both sides like LitTwoSided. With _Flag 0 it draws
// unlit into a full-target quad, laid out in texture space (t flipped to match the painter's quads),
// so the painter can bake exactly this look into the base texture.
@shader Huewave/Cloth1
@property _Color color 1 1 1 1
@property _PaintTex texture white
@property _Flag float 1
@property _FoldsValue float 1
@property _Glossiness float 0.2
@common
vec3 Albedo(vec2 uv) {
    // The layer holds its colour premultiplied towards white (as Cloth2 reads it): over the white
    // of the undyed cloth that is the colour itself.
    vec3 dyed = _Color.rgb * texture(_PaintTex, uv).rgb;
    // Vertical folds of the cloth: a few soft darker bands across its width.
    float folds = 1.0 - 0.07 * _FoldsValue * (0.5 + 0.5 * cos(uv.x * 6.2831853 * 4.0));
    return dyed * folds;
}
@pass
@cull off
@vertex
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
void main() {
    v_uv = _Flag > 0.5 ? a_uv : vec2(a_uv.x, 1.0 - a_uv.y);
    v_normal = normalize(mat3(transpose(hw_WorldToObject)) * a_normal);
    v_world = (hw_ObjectToWorld * vec4(a_position, 1.0)).xyz;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
void main() {
    vec3 albedo = Albedo(v_uv);
    if (_Flag < 0.5) {
        fragColor = vec4(albedo, 1.0);
        return;
    }
    vec3 n = normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0);
    float diffuse = max(dot(n, normalize(hw_LightDirection)), 0.0);
    float rim = pow(diffuse, 16.0) * _Glossiness;
    fragColor = vec4(albedo * (hw_Ambient.rgb + hw_LightColor.rgb * diffuse) + hw_LightColor.rgb * rim, 1.0);
}
