// The soft pastel look of the world's models: vertex colour times _Color, wrapped diffuse light from
// the scene's directional light and a sky-to-ground ambient, so low-poly facets read without harsh
// shadows.
@shader Huewave/VertexLit
@property _Color color 1 1 1 1
@property _GroundTint color 0.86 0.8 0.82 1
@pass
@cull back
@vertex
out vec3 v_normal;
out vec4 v_color;
void main() {
    v_normal = normalize(mat3(transpose(hw_WorldToObject)) * a_normal);
    v_color = a_color;
    gl_Position = hw_MatrixMVP * vec4(a_position, 1.0);
}
@fragment
in vec3 v_normal;
in vec4 v_color;
void main() {
    vec3 n = normalize(v_normal);
    vec4 albedo = v_color * _Color;
    // Half-Lambert wrap: the side away from the light still reads as a soft tone, not a black cut.
    float wrap = dot(n, normalize(hw_LightDirection)) * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    vec3 ambient = mix(hw_Ambient.rgb * _GroundTint.rgb, hw_Ambient.rgb, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + hw_LightColor.rgb * diffuse);
    fragColor = vec4(lit, albedo.a);
}
