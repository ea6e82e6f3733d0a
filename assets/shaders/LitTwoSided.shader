// Diffuse lighting for thin surfaces seen from both sides (cloth): back faces light with a flipped normal.
@shader Huewave/LitTwoSided
@property _Color color 1 1 1 1
@property _MainTex texture white
@property _Glossiness float 0.2
@pass
@cull off
@vertex
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    v_normal = normalize(mat3(transpose(hw_WorldToObject)) * a_normal);
    v_world = (hw_ObjectToWorld * vec4(a_position, 1.0)).xyz;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
void main() {
    vec3 n = normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0);
    float diffuse = max(dot(n, normalize(hw_LightDirection)), 0.0);
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    // A soft highlight straight from the light's direction; enough to read the shape.
    float rim = pow(diffuse, 16.0) * _Glossiness;
    vec3 lit = albedo.rgb * (hw_Ambient.rgb + hw_LightColor.rgb * diffuse) + hw_LightColor.rgb * rim;
    fragColor = vec4(lit, albedo.a);
}
