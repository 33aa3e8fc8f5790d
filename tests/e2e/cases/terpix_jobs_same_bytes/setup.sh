for i in $(seq 1 40); do mkdir -p "d$((i % 3))"; for k in $(seq 1 $((i * 7))); do printf "Kov\xe1cs alm\xe1t vett, almma \xe9s alma %d\r\n" "$k"; done > "d$((i % 3))/f$i.txt"; done
